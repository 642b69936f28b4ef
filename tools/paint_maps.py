#!/usr/bin/env python3
"""Paints the background of every level from its level file, so that the road on the
picture is exactly where the creeps walk: data/ini/maps/map<N>.xml ->
data/src/art/map<N+1>/map<N+1>.jpg.svg (frame "map<N+1>.jpg" of atlas "map<N+1>").
Run it again after moving a route: python3 tools/paint_maps.py"""
import glob
import math
import os
import random
import re
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 1400, 800
OUTLINE = '#2b1d14'


def lane_points(route, lane):
    element = route.find(lane)
    if element is None:
        return []
    return [(float(p.get('x', 0)), HEIGHT - float(p.get('y', 0))) for p in element]


def path_data(points):
    return 'M' + ' L'.join('%.0f %.0f' % p for p in points)


# The look of each island: its ground (base colour, patches, blades, flowers), its roads
# (edge, bed, middle, ruts), its pebbles and the ground of its tower places. Six levels an island.
LANDSCAPES = [
    {'ground': '#7fb449', 'patches': ['#6a9e3c', '#93c45a', '#74a842'], 'blades': '#5b8c33',
     'flowers': ['#f4e36b', '#ffffff', '#e98bb0'],
     'road': ['#b08656', '#c9a06a', '#d8b684'], 'pebble': '#8c6a43', 'place': None},
    {'ground': '#e6eef5', 'patches': ['#cfdcea', '#f7fbff', '#d8e4ef'], 'blades': '#b3c6d8',
     'flowers': ['#ffffff', '#bfe0f7', '#9cc9ea'],
     'road': ['#8d8f9c', '#a9acb8', '#c3c6d0'], 'pebble': '#6d7180', 'place': ('#9aa3b0', '#c4ccd6')},
    {'ground': '#e9c98a', 'patches': ['#dcb572', '#f3d9a0', '#d2a862'], 'blades': '#c79a56',
     'flowers': ['#b98444', '#f7e6c0', '#8fae5a'],
     'road': ['#9c6d43', '#b9875a', '#cfa274'], 'pebble': '#8a5f38', 'place': ('#b58a5a', '#d9b784')},
]


def landscape(index):
    return LANDSCAPES[min(index // 6, len(LANDSCAPES) - 1)]


def ground(rng, look):
    parts = ['<rect width="%d" height="%d" fill="%s"/>' % (WIDTH, HEIGHT, look['ground'])]
    for _ in range(40):
        parts.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s" opacity="0.35"/>' % (
            rng.randint(0, WIDTH), rng.randint(0, HEIGHT), rng.randint(60, 180), rng.randint(30, 90),
            rng.choice(look['patches'])))
    for _ in range(260):
        x, y = rng.randint(0, WIDTH), rng.randint(0, HEIGHT)
        parts.append('<path d="M%d %d l-3 -7 M%d %d l0 -9 M%d %d l3 -7" stroke="%s" stroke-width="1.5" '
                     'fill="none" opacity="0.6"/>' % (x, y, x, y, x, y, look['blades']))
    for _ in range(70):
        parts.append('<circle cx="%d" cy="%d" r="2.5" fill="%s"/>' % (
            rng.randint(0, WIDTH), rng.randint(0, HEIGHT), rng.choice(look['flowers'])))
    return parts


# Road layers from the bottom up; each layer is drawn for every road before the next one,
# so that crossing roads join without an outline across the junction.
def road_layers(look):
    edge, bed, ruts = look['road']
    return ['stroke="%s" stroke-width="84"' % OUTLINE, 'stroke="%s" stroke-width="78"' % edge,
            'stroke="%s" stroke-width="56"' % bed,
            'stroke="%s" stroke-width="10" stroke-dasharray="18 26" opacity="0.8"' % ruts]


def roads(lines, look):
    style = 'fill="none" stroke-linejoin="round" stroke-linecap="round"'
    return ['<path d="%s" %s %s/>' % (path_data(points), style, layer)
            for layer in road_layers(look) for points in lines]


# A tower place of an island with its own ground: a paved round under the place's picture.
def place_ground(x, y, look):
    if look['place'] is None:
        return []
    rim, top = look['place']
    return ['<ellipse cx="%.0f" cy="%.0f" rx="50" ry="30" fill="%s" stroke="%s" stroke-width="2.5"/>' % (x, y + 4, rim, OUTLINE),
            '<ellipse cx="%.0f" cy="%.0f" rx="42" ry="22" fill="%s"/>' % (x, y + 1, top)]


def pebbles(points, rng, look):
    parts = []
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        length = math.hypot(bx - ax, by - ay)
        for _ in range(int(length / 30)):
            t = rng.random()
            side = rng.uniform(-30, 30)
            nx, ny = -(by - ay) / length, (bx - ax) / length
            parts.append('<ellipse cx="%.0f" cy="%.0f" rx="3" ry="2" fill="%s" opacity="0.7"/>' % (
                ax + (bx - ax) * t + nx * side, ay + (by - ay) * t + ny * side, look['pebble']))
    return parts


def paint(level_file):
    index = int(re.search(r'map(\d+)\.xml$', level_file).group(1))
    level = ET.parse(level_file).getroot()
    rng = random.Random(index)
    look = landscape(index)
    parts = ground(rng, look)
    earth = [r for r in level.find('routes') if r.get('type', 'earth') == 'earth']
    parts += roads([lane_points(route, 'main') for route in earth], look)
    for route in earth:
        parts += pebbles(lane_points(route, 'main'), rng, look)
    for place in level.find('towerplaces'):
        x, y = float(place.get('x')), HEIGHT - float(place.get('y'))
        parts += place_ground(x, y, look)
        parts.append('<ellipse cx="%.0f" cy="%.0f" rx="46" ry="26" fill="#000000" opacity="0.12"/>' % (x, y + 6))
    name = 'map%d' % (index + 1)
    folder = os.path.join(ROOT, 'data', 'src', 'art', name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + '.jpg.svg'), 'w') as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                  % (WIDTH, HEIGHT, WIDTH, HEIGHT))
        out.write('  <!-- Painted by tools/paint_maps.py from data/ini/maps/map%d.xml. -->\n' % index)
        out.write('\n'.join('  ' + p for p in parts) + '\n</svg>\n')


if __name__ == '__main__':
    for level_file in sorted(glob.glob(os.path.join(ROOT, 'data', 'ini', 'maps', 'map*.xml'))):
        paint(level_file)
