#!/usr/bin/env python3
"""Writes the music loops data/src/audio/music/*.sox from the short scores below.

A score is a tempo (seconds per step, eight steps to a bar), sections of chords (one a bar)
and, per section, the arpeggio pattern of the lead and the drum pattern. Every voice of a loop
lasts exactly the same number of steps, and every step is a whole number of samples at the 44.1 kHz the build synthesises at,
so the end of a loop joins its start without a gap or a click; the last bar of every loop
leads back to its first chord. The build (tools/SynthSound.cmake) turns the .sox files into
.ogg loops. Run it from the repository root after changing a score:
    tools/compose_music.py
"""
import pathlib

NAMES = {'C': -9, 'C#': -8, 'D': -7, 'Eb': -6, 'E': -5, 'F': -4, 'F#': -3, 'G': -2, 'G#': -1,
         'A': 0, 'Bb': 1, 'B': 2}


def chord_tones(chord):
    """Semitones from A4 of the chord's root (between G3 and F#4), third and fifth."""
    minor = chord.endswith('m')
    root = NAMES[chord[:-1] if minor else chord] - 12
    if root < -14:
        root += 12
    return [root, root + (3 if minor else 4), root + 7]


def tone(chord, index):
    """Chord tone `index`: 0..2 the triad, 3..5 an octave higher, and so on."""
    tones = chord_tones(chord)
    return tones[index % 3] + 12 * (index // 3)


def note(seconds, wave, semitones, gain=0):
    fade = round(seconds * 0.8, 4)
    text = f'synth {seconds} {wave} %{semitones} fade 0 {seconds} {fade}'
    return text + (f' gain {gain}' if gain else '')


def rest(seconds):
    return f'synth {seconds} sine 0'


def voice(chains, effects):
    return ' ' + ' : '.join(chains) + (f' | {effects}' if effects else '')


def compose(score):
    step = score['step']
    bass, lead, pads, kicks, hats = [], [], [[], [], []], [], []
    for section in score['sections']:
        for chord in section['chords']:
            root = tone(chord, 0) - score['bass_drop']
            for beat in range(4):
                bass.append(note(step * 2, score['bass_wave'], root + (12 if beat == 2 and score['bass_octave'] else 0)))
            for index in section['lead']:
                lead.append(rest(step) if index is None else
                            note(step, score['lead_wave'], tone(chord, index) + score['lead_lift']))
            for k, pad in enumerate(pads):
                pad.append(note(step * 8, 'sine', tone(chord, k)))
            for mark in section['drums']:
                kicks.append(note(step, 'brownnoise', 0) if mark in 'kx' else rest(step))
                hats.append(note(step, 'whitenoise', 0, -10) if mark in 'hx' else rest(step))
    lines = [f'# {score["title"]}', '# Written by tools/compose_music.py; change the score there.',
             voice(bass, score['bass_effects']), voice(lead, score['lead_effects'])]
    if score.get('pad'):
        lines += [voice(pad, 'gain -8') for pad in pads]
    if any('k' in s['drums'] or 'x' in s['drums'] for s in score['sections']):
        lines.append(voice(kicks, 'lowpass 150 gain 4'))
    if any('h' in s['drums'] or 'x' in s['drums'] for s in score['sections']):
        lines.append(voice(hats, 'highpass 6000 gain -6'))
    lines.append(f'output: {score["output"]}')
    return '\n'.join(lines) + '\n'


def section(chords, lead, drums, times=1):
    return {'chords': chords * times, 'lead': lead, 'drums': drums}


N = None
BATTLE1 = {
    'title': 'Battle loop 1: A minor, 120 bpm, 64 seconds in four parts (32 bars), bass, plucked lead, drums.',
    'step': 0.25, 'bass_wave': 'square', 'bass_drop': 24, 'bass_octave': False, 'bass_effects': 'lowpass 400 gain -4',
    'lead_wave': 'pluck', 'lead_lift': 12, 'lead_effects': '', 'output': 'norm -4',
    'sections': [
        section(['Am', 'F', 'C', 'G'], [0, 1, 2, 1, 0, 1, 2, 3], 'k-k-k-k-', 2),
        section(['Dm', 'Am', 'Dm', 'E', 'F', 'C', 'Dm', 'E'], [2, 1, 0, N, 2, 3, 4, 3], 'k-h-k-h-'),
        section(['Am', 'F', 'C', 'G'], [3, 2, 4, 2, 3, 5, 4, 2], 'x-h-x-hh', 2),
        section(['F', 'G', 'Em', 'Am', 'F', 'G', 'E', 'E'], [0, 2, 3, 4, 3, 2, 1, N], 'xhkhxhkh'),
    ],
}
BATTLE2 = {
    'title': 'Battle loop 2: D minor, 150 bpm, 64 seconds in five parts (40 bars), driving bass and high lead.',
    'step': 0.2, 'bass_wave': 'sawtooth', 'bass_drop': 24, 'bass_octave': True, 'bass_effects': 'lowpass 600 gain -6',
    'lead_wave': 'square', 'lead_lift': 12, 'lead_effects': 'lowpass 3000 gain -10', 'output': 'norm -4',
    'sections': [
        section(['Dm', 'Bb', 'C', 'A'], [0, 2, 3, 2, 0, 2, 3, 4], 'k-hkk-h-', 2),
        section(['Gm', 'Dm', 'Bb', 'A'], [3, N, 2, 3, 4, N, 3, 2], 'k-h-k-hh', 2),
        section(['Dm', 'Bb', 'C', 'A'], [4, 3, 2, 3, 4, 5, 4, 3], 'xhhkxhhk', 2),
        section(['Bb', 'C', 'Dm', 'Dm', 'Gm', 'A', 'Dm', 'A'], [2, 1, 0, 1, 2, 3, N, N], 'k---k-h-'),
        section(['Dm', 'Bb', 'C', 'A'], [0, 1, 2, 3, 4, 3, 2, 1], 'xhkhxhkh', 2),
    ],
}
MAP = {
    'title': 'Map loop: calm C major, 75 bpm, 76.8 seconds in three parts (24 bars), soft pad, bass and bell lead.',
    'step': 0.4, 'bass_wave': 'sine', 'bass_drop': 12, 'bass_octave': False, 'bass_effects': 'gain -8',
    'lead_wave': 'pluck', 'lead_lift': 12, 'lead_effects': 'gain -4', 'output': 'norm -5', 'pad': True,
    'sections': [
        section(['C', 'Am', 'F', 'G'], [2, N, 3, N, 4, N, 3, N], '--------', 2),
        section(['F', 'G', 'Em', 'Am', 'F', 'G', 'C', 'C'], [3, 2, N, 4, 3, N, 2, N], '--------'),
        section(['Am', 'F', 'C', 'G', 'Dm', 'G', 'C', 'G'], [4, N, 5, 4, 3, N, 2, N], '--------'),
    ],
}

if __name__ == '__main__':
    folder = pathlib.Path(__file__).resolve().parent.parent / 'data' / 'src' / 'audio' / 'music'
    for name, score in (('music_battle1', BATTLE1), ('music_battle2', BATTLE2), ('music_map', MAP)):
        (folder / f'{name}.sox').write_text(compose(score))
