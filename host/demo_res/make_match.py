#!/usr/bin/env python3
# Draws the demo's match figures and writes the tables the replay reads them
# by: small pixel players (seven layers: shadow, skin, head, socks, shoes,
# shorts, shirt) in the kit colours the match draws from, the keepers, the
# ring under the ball holder, the spinning ball and its shadow, the two bars
# over a player's head, the key frames of the kicking actions and the match
# skills. Standard library only.
#   python3 host/demo_res/make_match.py
# Every pack lists each action in the five directions the match draws (the
# other three are these, mirrored); actions share the few poses drawn here.
import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing but the folder's files is written into it
sys.path.insert(0, ROOT)
from make_city import write  # noqa: E402  (the same file writer, into ROOT)
XML = '<?xml version="1.0" encoding="UTF-8"?>\n'

# ---------------------------------------------------------------- pictures


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [bytearray(4 * w) for _ in range(h)]

    def dot(self, x, y, rgba):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][4 * x:4 * x + 4] = bytes(rgba)

    def box(self, x, y, w, h, rgba):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.dot(xx, yy, rgba)

    def ellipse(self, cx, cy, rx, ry, rgba, ring=0.0):
        """A filled ellipse, or with ring > 0 only its rim that wide (in radii)."""
        for yy in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for xx in range(int(cx - rx) - 1, int(cx + rx) + 2):
                d = ((xx + 0.5 - cx) / rx) ** 2 + ((yy + 0.5 - cy) / ry) ** 2
                if d <= 1 and (ring == 0 or d >= (1 - ring) ** 2):
                    self.dot(xx, yy, rgba)

    def paste(self, other, x0, y0):
        for y in range(other.h):
            self.px[y0 + y][4 * x0:4 * (x0 + other.w)] = other.px[y]

    def png(self):
        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
        raw = b''.join(b'\x00' + bytes(r) for r in self.px)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def opaque(rgb):
    return (rgb[0], rgb[1], rgb[2], 255)


class Atlas:
    """Pictures laid out in rows; each named region is (x, y, w, h)."""

    def __init__(self, width):
        self.width, self.items, self.regions = width, [], {}

    def add(self, name, canvas):
        self.items.append((name, canvas))

    def build(self):
        x = y = row_h = 0
        for name, c in self.items:
            if x + c.w > self.width:
                x, y, row_h = 0, y + row_h, 0
            self.regions[name] = (x, y, c.w, c.h)
            x, row_h = x + c.w, max(row_h, c.h)
        sheet = Canvas(self.width, y + row_h)
        for name, c in self.items:
            rx, ry, _, _ = self.regions[name]
            sheet.paste(c, rx, ry)
        return sheet


# ---------------------------------------------------------------- players

W, H = 26, 48  # one figure's frame; every layer is cut to the whole frame
# A layer's top-left lands at (-(a7 / 2) - a5, a6 + a8 + the player's
# vertical offset, -68): a7 = W and a8 = H + 68 stand the figure on its point.
LAYER_PLACE = (0, 0, W, H + 68)

SKIN, HAIR, SOCK = (224, 172, 130), (70, 45, 25), (240, 240, 240)
SHIRTS = {2: (240, 140, 20), 5: (40, 80, 200), 7: (200, 40, 40), 8: (245, 245, 245)}
SHORTS = {2: (40, 40, 40), 5: (235, 235, 235), 7: (235, 235, 235), 8: (30, 40, 90)}
SHOES = {2: (30, 30, 30), 5: (20, 20, 60), 7: (60, 20, 20), 8: (30, 30, 30)}

# Where the feet go in each pose: (left foot dx, right foot dx, right foot lift).
POSES = {'stand': (0, 0, 0), 'strideA': (-3, 3, 0), 'strideB': (3, -3, 0), 'kick': (0, 5, 4)}
LEGS = ((8, 0), (15, 1))  # (left x of the leg, which foot)


def leg_shift(pose, foot, row):
    """How far a leg row is moved: nothing at the hip, the whole step at the foot."""
    left, right, lift = POSES[pose]
    dx = (left, right)[foot]
    t = max(0.0, min(1.0, (row - 33) / 9.0))
    return int(round(dx * t)), (lift if foot == 1 else 0)


def legs(c, pose, top, bottom, rgba, widen=0):
    for lx, foot in LEGS:
        for row in range(top, bottom):
            dx, up = leg_shift(pose, foot, row)
            c.box(lx + dx - (widen if foot == 0 else 0), row - up, 4 + widen, 1, rgba)


def layer_shadow():
    c = Canvas(W, H)
    c.ellipse(13, 45.5, 11, 2.5, (0, 0, 0, 90))
    return c


def layer_body(pose):
    c = Canvas(W, H)
    c.box(12, 13, 3, 2, opaque(SKIN))          # neck
    c.box(4, 21, 3, 7, opaque(SKIN))           # arms below the sleeves
    c.box(20, 21, 3, 7, opaque(SKIN))
    legs(c, pose, 33, 37, opaque(SKIN))        # knees
    return c


def layer_head(facing):
    c = Canvas(W, H)
    c.box(9, 3, 9, 10, opaque(SKIN))
    if facing == 'back':
        c.box(9, 3, 9, 10, opaque(HAIR))
    elif facing == 'side':
        c.box(9, 3, 9, 4, opaque(HAIR))
        c.box(9, 3, 3, 8, opaque(HAIR))
        c.dot(15, 8, opaque(HAIR))
    else:
        c.box(9, 3, 9, 3, opaque(HAIR))
        c.dot(11, 8, opaque(HAIR))
        c.dot(15, 8, opaque(HAIR))
    return c


def layer_socks(pose):
    c = Canvas(W, H)
    legs(c, pose, 37, 42, opaque(SOCK))
    return c


def layer_shoes(pose, colour):
    c = Canvas(W, H)
    legs(c, pose, 42, 45, opaque(SHOES[colour]), widen=1)
    return c


def layer_pants(colour):
    c = Canvas(W, H)
    c.box(7, 28, 13, 5, opaque(SHORTS[colour]))
    return c


def layer_shirt(colour, facing):
    c = Canvas(W, H)
    rgb = SHIRTS[colour]
    c.box(7, 15, 13, 13, opaque(rgb))
    c.box(4, 15, 3, 6, opaque(rgb))
    c.box(20, 15, 3, 6, opaque(rgb))
    if facing == 'back':  # a number on the back
        ink = (30, 30, 30) if sum(rgb) > 500 else (240, 240, 240)
        c.box(12, 18, 3, 6, opaque(ink))
    return c


# Action keys, and the poses of their frames in order. Runs alternate their
# strides; kicks wind up, then strike (their key frames time the strike and
# stand the player again); every other action holds one pose.
RUNS = ['2', '3', '4', '5', '25', '28', '32', '32b']
KICKS = ['6', '7', '7b', '11', '11b', '12', '26', '26b', '29']
HOLDS = ['1', '8', '9', '10', '13', '14', '15', '15b', '16', '17', '18', '19', '19b', '20', '20b', '21', '22',
         '23', '23b', '24', '27', '30', '31']
ACTIONS = [(a, ['strideA', 'strideB']) for a in RUNS] + [(a, ['stand', 'kick']) for a in KICKS] + \
          [(a, ['stand']) for a in HOLDS]
FACING = {0: 'back', 1: 'back', 2: 'side', 3: 'side', 4: 'front'}


def figure_atlas():
    atlas = Atlas(8 * W)
    atlas.add('r2', layer_shadow())
    for pose in POSES:
        atlas.add('b2/' + pose, layer_body(pose))
        atlas.add('w2/' + pose, layer_socks(pose))
        for colour in SHOES:
            atlas.add('s%d/%s' % (colour, pose), layer_shoes(pose, colour))
    for facing in ('back', 'side', 'front'):
        atlas.add('h2/' + facing, layer_head(facing))
        for colour in SHIRTS:
            if facing != 'side':
                atlas.add('c%d/%s' % (colour, facing), layer_shirt(colour, facing))
    for colour in SHORTS:
        atlas.add('p%d' % colour, layer_pants(colour))
    return atlas


def region_of(layer, colour, pose, d):
    facing = FACING[d]
    return {'r': 'r2', 'b': 'b2/' + pose, 'h': 'h2/' + facing, 'w': 'w2/' + pose,
            's': 's%d/%s' % (colour, pose), 'p': 'p%d' % colour,
            'c': 'c%d/%s' % (colour, 'back' if facing == 'back' else 'front')}[layer]


def region_line(name, rect, place):
    return '  <r n="%s" x="%d" y="%d" w="%d" h="%d" ox="%d" oy="%d" fw="%d" fh="%d"/>\n' % ((name,) + rect + place)


def figure_pack(atlas_file, regions, kits):
    """A pack of every action and direction for the given kit colours per layer."""
    out = [XML, '<pack image="%s">\n' % atlas_file]
    for action, poses in ACTIONS:
        for d in range(5):
            for layer in 'rbhwspc':
                colours = [2] if layer == 'r' else kits[layer]
                for colour in colours:
                    key = '%s%d_a%s_r%d' % (layer, colour, action, d)
                    for i, pose in enumerate(poses):
                        rect = regions[region_of(layer, colour, pose, d)]
                        out.append(region_line('%s_%02d' % (key, i + 1), rect, LAYER_PLACE))
    out.append('</pack>\n')
    return ''.join(out)


def keyframes():
    # A kick: wound up for three ticks, the strike on the fourth, then back
    # to standing after the eighth.
    out = [XML, '<keyframes>\n']
    for action in KICKS:
        out.append('  <action key="%s" ticks="8" note="kick" end="1">\n    <t at="4"/>\n  </action>\n' % action)
    out.append('</keyframes>\n')
    return ''.join(out)


# ---------------------------------------------------------------- ring, ball, bars

RING_W, RING_H, RING_FRAMES = 36, 16, 8


def ring_frames():
    frames = []
    for k in range(RING_FRAMES):
        c = Canvas(RING_W, RING_H)
        c.ellipse(18, 8, 17, 7, (250, 220, 60, 200), ring=0.28)
        a = 2 * math.pi * k / RING_FRAMES
        c.ellipse(18 + 14 * math.cos(a), 8 + 5.5 * math.sin(a), 3, 2, (255, 255, 200, 255))
        frames.append(c)
    return frames


BALL, BALL_FRAMES = 10, 8


def ball_frames():
    frames = []
    for k in range(BALL_FRAMES):
        c = Canvas(BALL, BALL)
        c.ellipse(5, 5, 5, 5, (250, 250, 250, 255))
        a = 2 * math.pi * k / BALL_FRAMES
        c.ellipse(5 + 2.5 * math.cos(a), 5 + 2.5 * math.sin(a), 1.8, 1.8, (30, 30, 30, 255))
        frames.append(c)
    shadow = Canvas(BALL, 5)
    shadow.ellipse(5, 2.5, 5, 2.5, (0, 0, 0, 110))
    return frames + [shadow]


def bar(fill):
    c = Canvas(44, 7)
    if fill is None:
        c.box(0, 0, 44, 7, (20, 20, 20, 220))
    else:
        c.box(1, 1, 42, 5, opaque(fill))
    return c


def small_pack(atlas_file, canvases, names, place):
    atlas = Atlas(sum(c.w for c in canvases))
    for n, c in zip(names, canvases):
        atlas.add(n, c)
    sheet = atlas.build()
    lines = [XML, '<pack image="%s">\n' % atlas_file]
    for n in names:
        rect = atlas.regions[n]
        lines.append(region_line(n, rect, place(rect)))
    lines.append('</pack>\n')
    return sheet, ''.join(lines)


# ---------------------------------------------------------------- skills

# The skills of the demo's battle logs: a banner with the name, and for the
# first two an effect on the player that ends it (no effect pictures: the
# effect runs its length unseen). Ints: ten groups of (on, frames, on top),
# then one more group.
SKILLS = [(101, 'Long shot', {5: (1, 40, 1)}), (102, 'Through ball', {0: (1, 30, 1)}),
          (205, 'Iron wall', {}), (309, 'Quick feet', {}), (412, 'Sweeper', {})]
GROUPS = ['charge', 'flight', 'landing', 'landing_targets', 'targets', 'linger', 'linger_end', 'linger_targets',
          'unused9', 'affect', 'unused11']


def skills_config():
    out = [XML, '<skills_config>\n  <about text="the match skills of the demo"/>\n  <skills>\n']
    for sid, name, groups in SKILLS:
        attrs = ['id="%d"' % sid, 'name="%s"' % name]
        for g, gname in enumerate(GROUPS):
            on, frames, top = groups.get(g, (0, 0, 0))
            attrs += ['%s_on="%d"' % (gname, on), '%s_frames="%d"' % (gname, frames), '%s_top="%d"' % (gname, top)]
        out.append('    <skill %s/>\n' % ' '.join(attrs))
    out.append('  </skills>\n</skills_config>\n')
    return ''.join(out)


def main():
    atlas = figure_atlas()
    write('ground/demo_match_players.png', atlas.build().png())
    field = {'b': [2], 'h': [2], 'w': [2]}
    for name, shirts in (('common_30_0903_c7c8.xml', [7, 8]), ('common_30_0903_c5c7.xml', [5, 7])):
        write('ground/' + name, figure_pack('demo_match_players.png', atlas.regions,
                                            dict(field, s=shirts, p=shirts, c=shirts)))
    write('ground/common_pack_goalkeeper.xml',
          figure_pack('demo_match_players.png', atlas.regions, {k: [2] for k in 'bhwspc'}))
    write('ground/keyframe.xml', keyframes())

    # The ring stands centred on the holder's feet.
    sheet, pack = small_pack('demo_match_ring.png', ring_frames(),
                             ['mc_holdball_%02d' % (k + 1) for k in range(RING_FRAMES)],
                             lambda r: (0, 0, r[2], r[3]))
    write('ground/demo_match_ring.png', sheet.png())
    write('ground/pack_holdball.xml', pack)
    # The spin frames in order, the shadow last.
    sheet, pack = small_pack('demo_match_ball.png', ball_frames(),
                             ['ball_%02d' % (k + 1) for k in range(BALL_FRAMES)] + ['ball_shadow'],
                             lambda r: (0, 0, 0, 0))
    write('ground/demo_match_ball.png', sheet.png())
    write('ground/common_pack_ballV5.xml', pack)
    sheet, pack = small_pack('demo_match_ui.png', [bar(None), bar((90, 220, 90)), bar((250, 210, 60))],
                             ['progress_frame_v2', 'progress_value_v2', 'progress_value2_v2'],
                             lambda r: (0, 0, 0, 0))
    write('ground/demo_match_ui.png', sheet.png())
    write('ground/pack_ui_componentsV4.xml', pack)
    write('ground/skill/skills_config.xml', skills_config())


if __name__ == '__main__':
    main()
