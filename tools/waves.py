#!/usr/bin/env python3
"""Writes and scales the waves of the level files data/ini/maps/map<N>.xml.

  python3 tools/waves.py harden N [N...] [--health F]   hard waves made from the normal ones
  python3 tools/waves.py check [N...] [--health F]      exit 1 when a file's hard waves differ
  python3 tools/waves.py scale N [N...] --mode normal|hard --health F   health rates times F

Hard waves follow the normal ones: each wave has a quarter more creeps (a mixed wave repeats
its own pattern of creeps), its delays at nine tenths and its health rates times F, the level's
hard health factor (HARD_HEALTH below unless --health says otherwise; `check` without
levels checks every level of the table); one extra wave, the last one again a tenth stronger, closes them. Their
section keeps the pause between waves at 25 s. Only the waves sections of a file are rewritten,
line by line in the files' own layout; everything else stays as it is."""
import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COUNT_RATE, DELAY_RATE, LAST_WAVE_RATE = 1.25, 0.9, 1.1
HARD_PAUSE = 25
# The hard health factor of each level whose hard waves this tool writes (islands 2 and 3).
HARD_HEALTH = {6: 1.1, 7: 0.46, 8: 0.75, 9: 0.68, 10: 0.8, 11: 0.8,
               12: 0.95, 13: 0.68, 14: 0.7, 15: 0.85, 16: 0.7, 17: 0.85}


def number(value):
    """A number as the level files write it: two decimals at most, no trailing zeros."""
    return '%g' % round(value, 2)


def map_path(level):
    return os.path.join(ROOT, 'data', 'ini', 'maps', 'map%d.xml' % level)


def creep_line(creep, delay, health):
    attributes = dict(creep.attrib, delay=number(delay), healthrate=number(health))
    order = ['name', 'delay', 'score', 'healthrate']
    names = order + [key for key in attributes if key not in order]
    return '      <creep %s/>' % ' '.join('%s="%s"' % (key, attributes[key]) for key in names if key in attributes)


def wave_open(wave):
    return '    <wave %s' % ' '.join('%s="%s"' % item for item in wave.attrib.items())


def hard_rate(rate, health, stronger):
    """A hard health rate; the extra last wave is a tenth above the hard rate as written."""
    return round(float(rate) * health, 2) * stronger


def hard_wave(wave, health, stronger=1.0):
    """The lines of one normal wave made hard."""
    creeps = wave.findall('creep')
    if not creeps:
        attributes = dict(wave.attrib)
        attributes['count'] = str(round(int(attributes['count']) * COUNT_RATE))
        attributes['delay'] = number(float(attributes.get('delay', 1)) * DELAY_RATE)
        attributes['healthrate'] = number(hard_rate(attributes.get('healthrate', 1), health, stronger))
        return ['    <wave %s/>' % ' '.join('%s="%s"' % item for item in attributes.items())]
    lines = [wave_open(wave) + '>']
    count = round(len(creeps) * COUNT_RATE)
    for index in range(count):
        creep = creeps[index % len(creeps)]
        delay = float(creep.get('delay', 0))
        # The pattern starts over after the gap of its second creep, not at once.
        if index >= len(creeps) and index % len(creeps) == 0 and len(creeps) > 1:
            delay = float(creeps[1].get('delay', 0))
        lines.append(creep_line(creep, delay * DELAY_RATE, hard_rate(creep.get('healthrate', 1), health, stronger)))
    lines.append('    </wave>')
    return lines


def hard_section(level_file, health):
    normal = ET.parse(level_file).getroot().find('waves')
    waves = normal.findall('wave')
    lines = ['  <waves_hard defaultdelayonewave="%d">' % HARD_PAUSE]
    for wave in waves:
        lines += hard_wave(wave, health)
    lines += hard_wave(waves[-1], health, LAST_WAVE_RATE)
    lines.append('  </waves_hard>')
    return '\n'.join(lines) + '\n'


def section_span(text, tag):
    match = re.search(r'^  <%s\b.*?^  </%s>\n' % (tag, tag), text, re.S | re.M)
    if not match:
        sys.exit('no <%s> section' % tag)
    return match.span()


def scaled_line(line, health):
    return re.sub(r'healthrate="([0-9.]+)"', lambda m: 'healthrate="%s"' % number(float(m.group(1)) * health), line)


def scale_section(section, health):
    """Health rates times `health`, but for the neutral rate 1 of a mixed wave's own line,
    which only carries the creeps' rates."""
    lines = []
    for line in section.splitlines(keepends=True):
        mixed_wave = line.lstrip().startswith('<wave ') and not line.rstrip().endswith('/>')
        lines.append(line if mixed_wave else scaled_line(line, health))
    return ''.join(lines)


NUMBER = re.compile(r'[0-9]+(?:\.[0-9]+)?')


def same_waves(written, made):
    """The same waves, but for rates a hundredth apart: the files were first written from rates
    before their rounding to two decimals."""
    written_lines, made_lines = written.splitlines(), made.splitlines()
    if len(written_lines) != len(made_lines):
        return False
    for one, other in zip(written_lines, made_lines):
        numbers = zip(NUMBER.findall(one), NUMBER.findall(other))
        if NUMBER.sub('#', one) != NUMBER.sub('#', other) or any(abs(float(a) - float(b)) > 0.0101 for a, b in numbers):
            return False
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('command', choices=['harden', 'check', 'scale'])
    parser.add_argument('levels', type=int, nargs='*')
    parser.add_argument('--health', type=float)
    parser.add_argument('--mode', choices=['normal', 'hard'], default='normal')
    options = parser.parse_args()
    if options.command == 'scale' and (not options.levels or options.health is None):
        parser.error('scale needs levels and --health')
    differing = []
    for level in options.levels or sorted(HARD_HEALTH):
        health = options.health if options.health is not None else HARD_HEALTH.get(level)
        if health is None:
            parser.error('level %d has no hard health factor: give --health' % level)
        path = map_path(level)
        with open(path, encoding='utf-8') as source:
            text = source.read()
        tag = 'waves_hard' if options.command != 'scale' or options.mode == 'hard' else 'waves'
        start, end = section_span(text, tag)
        if options.command == 'scale':
            section = scale_section(text[start:end], health)
        else:
            section = hard_section(path, health)
        if options.command == 'check':
            if not same_waves(text[start:end], section):
                differing.append(path)
            continue
        with open(path, 'w', encoding='utf-8') as target:
            target.write(text[:start] + section + text[end:])
    for path in differing:
        print('%s: its hard waves are not the normal ones made hard' % os.path.relpath(path, ROOT))
    return 1 if differing else 0


if __name__ == '__main__':
    sys.exit(main())
