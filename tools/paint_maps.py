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


def grass(rng):
    parts = ['<rect width="%d" height="%d" fill="#7fb449"/>' % (WIDTH, HEIGHT)]
    for _ in range(40):
        parts.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s" opacity="0.35"/>' % (
            rng.randint(0, WIDTH), rng.randint(0, HEIGHT), rng.randint(60, 180), rng.randint(30, 90),
            rng.choice(['#6a9e3c', '#93c45a', '#74a842'])))
    for _ in range(260):
        x, y = rng.randint(0, WIDTH), rng.randint(0, HEIGHT)
        parts.append('<path d="M%d %d l-3 -7 M%d %d l0 -9 M%d %d l3 -7" stroke="#5b8c33" stroke-width="1.5" '
                     'fill="none" opacity="0.6"/>' % (x, y, x, y, x, y))
    for _ in range(70):
        parts.append('<circle cx="%d" cy="%d" r="2.5" fill="%s"/>' % (
            rng.randint(0, WIDTH), rng.randint(0, HEIGHT), rng.choice(['#f4e36b', '#ffffff', '#e98bb0'])))
    return parts


# Road layers from the bottom up; each layer is drawn for every road before the next one,
# so that crossing roads join without an outline across the junction.
ROAD_LAYERS = ['stroke="%s" stroke-width="84"' % OUTLINE, 'stroke="#b08656" stroke-width="78"',
               'stroke="#c9a06a" stroke-width="56"',
               'stroke="#d8b684" stroke-width="10" stroke-dasharray="18 26" opacity="0.8"']


def roads(lines):
    style = 'fill="none" stroke-linejoin="round" stroke-linecap="round"'
    return ['<path d="%s" %s %s/>' % (path_data(points), style, layer) for layer in ROAD_LAYERS for points in lines]


def pebbles(points, rng):
    parts = []
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        length = math.hypot(bx - ax, by - ay)
        for _ in range(int(length / 30)):
            t = rng.random()
            side = rng.uniform(-30, 30)
            nx, ny = -(by - ay) / length, (bx - ax) / length
            parts.append('<ellipse cx="%.0f" cy="%.0f" rx="3" ry="2" fill="#8c6a43" opacity="0.7"/>' % (
                ax + (bx - ax) * t + nx * side, ay + (by - ay) * t + ny * side))
    return parts


def paint(level_file):
    index = int(re.search(r'map(\d+)\.xml$', level_file).group(1))
    level = ET.parse(level_file).getroot()
    rng = random.Random(index)
    parts = grass(rng)
    earth = [r for r in level.find('routes') if r.get('type', 'earth') == 'earth']
    parts += roads([lane_points(route, 'main') for route in earth])
    for route in earth:
        parts += pebbles(lane_points(route, 'main'), rng)
    for place in level.find('towerplaces'):
        x, y = float(place.get('x')), HEIGHT - float(place.get('y'))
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
