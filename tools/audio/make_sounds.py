#!/usr/bin/python3
"""Generates every Hillvex sound into assets/audio/ as 16-bit PCM mono WAV,
with the index assets/audio/sounds.json and the list assets/audio/SOUNDS.md.

    /usr/bin/python3 tools/audio/make_sounds.py [--only PREFIX]

Effects and music are synthesised here (python3-numpy); voice lines are spoken
by espeak-ng (English "en" and Hindi "hi" voices) and shaped with sox.
Everything is seeded, so a run gives the same files every time.
Loops ("loop": true) are built as exact periods: every partial of the engine
loop and every tail of the music is wrapped round the loop length, so the
last sample runs straight into the first.
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "audio")
SR = 22050
sys.path.insert(0, HERE)
from voice_lines import VOICE_SETS, VOICES, ROSTER_VOICES  # noqa: E402

INDEX = []
ONLY = None


# ------------------------------------------------------------------ basics
def t_axis(dur, sr=SR):
    return np.arange(int(dur * sr)) / sr


def env_adsr(n, a=0.01, d=0.05, s=0.7, r=0.1, sr=SR):
    e = np.ones(n) * s
    na, nd, nr = int(a * sr), int(d * sr), int(r * sr)
    na = max(1, min(na, n))
    e[:na] = np.linspace(0, 1, na)
    if nd > 0 and na + nd < n:
        e[na:na + nd] = np.linspace(1, s, nd)
    if nr > 0:
        nr = min(nr, n)
        e[-nr:] *= np.linspace(1, 0, nr)
    return e


def exp_env(n, tau, sr=SR):
    return np.exp(-np.arange(n) / (tau * sr))


def osc(freq, dur, kind="sine", phase=0.0, sr=SR):
    """freq may be a scalar or an array (sweep)."""
    n = int(dur * sr)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,)) if np.ndim(freq) else np.full(n, float(freq))
    ph = 2 * np.pi * np.cumsum(f) / sr + phase
    if kind == "sine":
        return np.sin(ph)
    if kind == "square":
        return np.tanh(np.sin(ph) * 4)
    if kind == "saw":
        x = (ph / (2 * np.pi)) % 1.0
        return 2 * x - 1
    if kind == "tri":
        x = (ph / (2 * np.pi)) % 1.0
        return 4 * np.abs(x - 0.5) - 1
    raise ValueError(kind)


RNG = np.random.default_rng(1234)


def noise(dur, sr=SR):
    return RNG.uniform(-1, 1, int(dur * sr))


def lp_fft(x, cutoff, sr=SR, circular=False):
    """Brick-ish FFT low-pass with a soft knee; circular keeps loops seamless."""
    n = len(x)
    pad = 0 if circular else n
    X = np.fft.rfft(np.concatenate([x, np.zeros(pad)]))
    f = np.fft.rfftfreq(n + pad, 1 / sr)
    X *= 1 / (1 + (f / cutoff) ** 4)
    return np.fft.irfft(X, n + pad)[:n]


def hp_fft(x, cutoff, sr=SR, circular=False):
    n = len(x)
    pad = 0 if circular else n
    X = np.fft.rfft(np.concatenate([x, np.zeros(pad)]))
    f = np.fft.rfftfreq(n + pad, 1 / sr)
    X *= 1 / (1 + (cutoff / np.maximum(f, 1e-3)) ** 4)
    return np.fft.irfft(X, n + pad)[:n]


def bandpass(x, lo, hi, circular=False):
    return hp_fft(lp_fft(x, hi, circular=circular), lo, circular=circular)


def mix(*parts):
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[:len(p)] += p
    return out


def at(buf, x, start, sr=SR, wrap=False):
    i = int(start * sr)
    if wrap:
        idx = (np.arange(len(x)) + i) % len(buf)
        np.add.at(buf, idx, x)
    else:
        end = min(len(buf), i + len(x))
        if end > i:
            buf[i:end] += x[:end - i]
    return buf


def norm(x, peak=0.89):
    m = np.max(np.abs(x)) or 1.0
    return x * (peak / m)


def fade(x, fin=0.005, fout=0.02, sr=SR):
    x = x.copy()
    a, b = int(fin * sr), int(fout * sr)
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


def write(name, x, kind, loop=False, sr=SR, peak=0.89, note="", fades=True, **extra):
    if ONLY and not name.startswith(ONLY):
        return
    if fades and not loop:
        x = fade(x)
    x = norm(x, peak)
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    fn = f"{name}.wav"
    path = os.path.join(OUT, kind_dir(kind), fn)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(pcm.tobytes())
    e = dict(name=name, file=f"{kind_dir(kind)}/{fn}", duration=round(len(pcm) / sr, 3), loop=loop, kind=kind, rate=sr)
    if note:
        e["note"] = note
    e.update(extra)
    INDEX.append(e)


def kind_dir(kind):
    return {"music": "music", "ambience": "music", "voice": "voice"}.get(kind, "sfx")


# ------------------------------------------------------------------ engine
def engine_loop(L=1.0):
    """Exactly periodic over L seconds: partials on integer multiples of 1/L.
    Firing rate ~46 Hz at pitch 1, ~110 Hz at pitch 2.4 (the game's range);
    the spectrum is kept dark so the top of the range is a rev, not a whine."""
    n = int(L * SR)
    spectrum = np.zeros(n // 2 + 1, dtype=complex)
    f0 = 46
    rng = np.random.default_rng(7)
    for h in range(1, 40):
        f = f0 * h
        if f >= SR / 2:
            break
        amp = 1.0 / h ** 1.15 * (1.4 if h in (1, 2) else 1.0) * (0.55 if h % 2 == 0 else 1.0)
        amp *= 1 / (1 + (f / 900) ** 2)
        k = int(round(f * L))
        spectrum[k] += amp * n / 2 * np.exp(1j * rng.uniform(0, 2 * np.pi))
        # slight spread around each partial gives the rough combustion texture
        for dk, a in ((-1, .25), (1, .25), (-2, .1), (2, .1)):
            spectrum[k + dk] += amp * a * n / 2 * np.exp(1j * rng.uniform(0, 2 * np.pi))
    # sub rumble and a breath of intake noise, both periodic
    spectrum[int(23 * L)] += 0.5 * n / 2
    f = np.fft.rfftfreq(n, 1 / SR)
    nz = (rng.normal(size=len(spectrum)) + 1j * rng.normal(size=len(spectrum))) * (n / 2) * 0.012 / (1 + (f / 600) ** 2)
    nz[:3] = 0
    spectrum += nz
    x = np.fft.irfft(spectrum, n)
    # firing pulses: amplitude modulation at the firing rate (integer Hz, periodic)
    t = np.arange(n) / SR
    x *= 1 + 0.35 * np.sin(2 * np.pi * f0 / 2 * t) ** 8
    x = np.tanh(x / np.max(np.abs(x)) * 1.6)
    return x


def engine_start():
    d = 1.6
    t = t_axis(d)
    n = len(t)
    # starter motor: whining, cranking at ~9 Hz
    crank = osc(180 + 30 * np.sin(2 * np.pi * 9 * t), d, "saw") * (0.5 + 0.5 * np.sin(2 * np.pi * 9 * t) ** 2)
    crank = lp_fft(crank, 1200) * np.clip(1 - (t - 0.55) / 0.15, 0, 1)
    # catch: engine firing rises to idle
    loop = engine_loop(1.0)
    idle = np.tile(loop, 2)[:n]
    rise = np.clip((t - 0.5) / 0.25, 0, 1)
    rev = np.interp(t, [0, .55, .8, 1.1, 1.6], [0, 0, 1.0, 0.75, 0.7])
    bang = np.zeros(n)
    at(bang, lp_fft(noise(0.12), 500) * exp_env(int(.12 * SR), .03), 0.55)
    # quick rev blip: resample the loop faster around 0.8 s
    speed = 1 + 0.6 * np.exp(-((t - 0.85) / 0.12) ** 2)
    pos = np.cumsum(speed) % len(loop)
    revd = np.interp(pos, np.arange(len(loop)), loop)
    return 0.6 * crank + rise * rev * revd + 0.8 * bang


# ------------------------------------------------------------------ effects
def blip(f0, f1, d, kind="sine", tau=None):
    n = int(d * SR)
    f = np.geomspace(f0, f1, n)
    x = osc(f, d, kind)
    return x * (exp_env(n, tau) if tau else env_adsr(n, .005, .03, .6, d * .5))


def coin():
    a = osc(1976, .09, "square") * 0.5 + osc(1976 * 2, .09) * 0.2
    b = (osc(2637, .32, "square") * 0.5 + osc(2637 * 2, .32) * .2) * exp_env(int(.32 * SR), .1)
    out = np.zeros(int(.42 * SR))
    at(out, lp_fft(a, 6000) * env_adsr(len(a), .002, .02, .8, .01), 0)
    at(out, lp_fft(b, 6000), .08)
    return out


def fuel():
    out = np.zeros(int(.9 * SR))
    for i in range(4):
        g = blip(300 + i * 40, 160 + i * 30, .09, "sine", .04) * .8
        at(out, g, i * .08)
    for i, f in enumerate((784, 988, 1175, 1568)):
        at(out, osc(f, .3) * exp_env(int(.3 * SR), .1) * .6 + osc(f * 2, .3) * exp_env(int(.3 * SR), .05) * .2, .3 + i * .09)
    return out


def fuel_alarm(L=1.0):
    out = np.zeros(int(L * SR))
    for st in (0.0, 0.25):
        b = osc(1046, .16, "square") * env_adsr(int(.16 * SR), .005, .02, .8, .03)
        at(out, lp_fft(b, 4000) * .7, st)
    return out


def paddle_release(kind):
    if kind == "gas":
        hiss = bandpass(noise(.28), 1500, 6000) * exp_env(int(.28 * SR), .07)
        clk = blip(900, 300, .05, "tri", .01)
        return mix(hiss * .6, clk * .8)
    thunk = blip(180, 70, .22, "sine", .06)
    squeak = blip(1400, 1100, .12, "tri", .04) * .25
    return mix(thunk, bandpass(noise(.08), 200, 1500) * exp_env(int(.08 * SR), .02) * .5, squeak)


def thud(weight, d=0.6, seed=0):
    rng = np.random.default_rng(seed)
    n = int(d * SR)
    body = blip(90 + 60 * (1 - weight), 38, d, "sine", 0.08 + .1 * weight) * (0.6 + weight * 0.6)
    crunch = lp_fft(rng.uniform(-1, 1, n), 700 + 1500 * weight) * exp_env(n, .03 + .05 * weight) * (0.4 + weight * .6)
    rattle = np.zeros(n)
    for i in range(int(3 + 6 * weight)):
        at(rattle, bandpass(rng.uniform(-1, 1, int(.03 * SR)), 1500, 5000) * .25, rng.uniform(.02, .25))
    creak = blip(600 + 100 * rng.uniform(), 420, .25, "saw", .09) * .06 * weight
    return mix(body, crunch, rattle, creak)


def wheel_land(seed):
    rng = np.random.default_rng(100 + seed)
    b = blip(140 + 30 * seed, 60, .3, "sine", .06)
    boing = osc(220 + 40 * seed + 30 * np.sin(2 * np.pi * 14 * t_axis(.35)), .35, "sine") * exp_env(int(.35 * SR), .08) * .3
    tyre = lp_fft(rng.uniform(-1, 1, int(.2 * SR)), 400) * exp_env(int(.2 * SR), .04) * .7
    return mix(b, boing, tyre)


def crash():
    d = 1.4
    n = int(d * SR)
    x = lp_fft(noise(d), 3000) * exp_env(n, .18)
    clang = np.zeros(n)
    for f, a in ((523, 1), (1187, .6), (1865, .4), (2790, .3)):
        clang += osc(f * (1 + .003 * np.sin(2 * np.pi * 6 * t_axis(d))), d) * a * exp_env(n, .35 / (1 + f / 2000))
    glass = np.zeros(n)
    for i in range(14):
        at(glass, hp_fft(noise(.04), 4000) * exp_env(int(.04 * SR), .008) * .5, .05 + i * .04 + RNG.uniform(0, .03))
    return mix(thud(1.0, 1.0, 9) * 1.2, x * .7, clang * .35, glass)


def explosion():
    d = 2.2
    n = int(d * SR)
    boom = blip(70, 30, d, "sine", .35) * 1.2
    rumble = lp_fft(noise(d), np.interp(t_axis(d), [0, 1], [1800, 300]).mean()) * exp_env(n, .45)
    crack = hp_fft(noise(.2), 1500) * exp_env(int(.2 * SR), .03)
    debris = np.zeros(n)
    for i in range(18):
        at(debris, bandpass(noise(.03), 800, 4000) * .25 * RNG.uniform(.3, 1), .3 + RNG.uniform(0, 1.4))
    return mix(boom, rumble * .9, crack * .9, debris)


def bone_break():
    out = np.zeros(int(.45 * SR))
    for i, st in enumerate((0, .05, .09)):
        c = hp_fft(noise(.03), 1200) * exp_env(int(.03 * SR), .006) * (1 - i * .2)
        at(out, c, st)
    at(out, blip(260, 120, .2, "tri", .04) * .5, .0)
    return out


def horn(kind):
    d = {"car": .55, "truck": 1.0, "clown": .5}[kind]
    t = t_axis(d)
    n = len(t)
    if kind == "car":
        x = osc(415, d, "square") + osc(523, d, "square") * .8
        x = lp_fft(x, 2500) * env_adsr(n, .01, .05, .85, .06)
    elif kind == "truck":
        x = osc(155, d, "saw") + osc(196, d, "saw") * .8 + osc(233, d, "saw") * .6
        x = lp_fft(x, 1800) * env_adsr(n, .03, .1, .8, .15)
    else:
        f = np.interp(t, [0, .12, .5], [330, 470, 420])
        x = lp_fft(osc(f, d, "saw"), 2400) * env_adsr(n, .01, .05, .8, .1)
        x = x * (1 + .3 * np.sin(2 * np.pi * 30 * t))
    return x


def formant_voice(f0_curve, d, formants, breath=0.05, vib=5.0):
    """Buzz source through resonant formants (cheap vocal animal calls)."""
    t = t_axis(d)
    f0 = np.interp(t, np.linspace(0, d, len(f0_curve)), f0_curve) * (1 + .02 * np.sin(2 * np.pi * vib * t))
    src = osc(f0, d, "saw") + noise(d) * breath
    out = np.zeros(len(t))
    for fc, bw, g in formants:
        out += bandpass(src, fc - bw / 2, fc + bw / 2) * g
    return out


def cow(v):
    d = 1.4 + .2 * v
    x = formant_voice([120, 140, 135, 115, 95] if v == 0 else [110, 150, 150, 120], d, [(500, 260, 1), (900, 300, .5), (2400, 400, .15)], .03)
    return x * env_adsr(len(x), .15, .2, .8, .35)


def dog(v):
    out = np.zeros(int(1.1 * SR))
    for i in range(2 + v):
        d = .16
        b = formant_voice([520, 680, 420], d, [(800, 500, 1), (1600, 600, .6), (3000, 800, .25)], .35, 0)
        at(out, b * env_adsr(len(b), .005, .03, .6, .06), i * .28)
    return out


def deer(v):
    d = .9
    f = [900, 1500, 1300, 700] if v == 0 else [1200, 1700, 900]
    x = formant_voice(f, d, [(1400, 900, 1), (2800, 800, .4)], .08, 7)
    return x * env_adsr(len(x), .04, .1, .7, .3)


def bear(v):
    d = 1.3
    t = t_axis(d)
    x = formant_voice([85, 95, 80, 70] if v == 0 else [70, 100, 65], d, [(400, 300, 1), (800, 400, .6), (1700, 500, .2)], .6, 3)
    x *= 1 + .5 * np.sin(2 * np.pi * 23 * t)
    return x * env_adsr(len(x), .1, .2, .8, .3)


def resonator(x, fc, bw, sr=SR):
    """Two-pole resonant band-pass whose centre fc (array) may glide."""
    fc = np.broadcast_to(np.asarray(fc, dtype=float), x.shape)
    r = np.exp(-np.pi * bw / sr)
    y = np.zeros_like(x)
    y1 = y2 = 0.0
    g = 1 - r
    for i in range(len(x)):
        c = 2 * r * math.cos(2 * math.pi * fc[i] / sr)
        v = g * x[i] + c * y1 - r * r * y2
        y[i] = v
        y2, y1 = y1, v
    return y


def meow():
    d = .75
    t = t_axis(d)
    f0 = np.interp(t, [0, .2, .45, .75], [520, 780, 700, 480])
    src = osc(f0, d, "saw") + noise(d) * .02
    f1 = np.interp(t, [0, .25, .75], [700, 1500, 800])     # "m-ee-ow": the first formant opens and closes
    f2 = np.interp(t, [0, .25, .75], [1800, 2600, 1300])
    out = resonator(src, f1, 160) + resonator(src, f2, 240) * .6 + resonator(src, 3400, 400) * .15
    return out * env_adsr(len(t), .06, .1, .8, .25)


def fireworks():
    d = 2.8
    out = np.zeros(int(d * SR))
    whistle = osc(np.geomspace(900, 2400, int(.7 * SR)), .7, "sine") * np.linspace(.1, .6, int(.7 * SR))
    at(out, whistle * .5 + bandpass(noise(.7), 2000, 5000) * .1, 0)
    at(out, explosion()[:int(1.2 * SR)] * .8, .7)
    for i in range(40):
        at(out, hp_fft(noise(.02), 2500) * exp_env(int(.02 * SR), .004) * RNG.uniform(.2, .6), .9 + RNG.uniform(0, 1.6))
    return out


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def brass(midi, d, vel=1.0):
    n = int(d * SR)
    f = note_freq(midi)
    x = osc(f * (1 + .004 * np.sin(2 * np.pi * 5 * t_axis(d))), d, "saw") + osc(f * 2.005, d, "saw") * .3
    x = lp_fft(x, 1800 + 1200 * vel)
    return x * env_adsr(n, .03, .08, .75, .12) * vel


def fanfare():
    out = np.zeros(int(3.0 * SR))
    seq = [(67, 0, .14), (72, .15, .14), (76, .3, .14), (79, .45, .35), (76, .85, .14), (79, 1.0, 1.4)]
    for m, st, d in seq:
        at(out, brass(m, d + .05), st)
        at(out, brass(m - 12, d + .05, .5), st)
    for m in (60, 64, 67, 72):
        at(out, brass(m, 1.6, .5), 1.0)
    for i in range(8):
        at(out, hp_fft(noise(.05), 3000) * exp_env(int(.05 * SR), .01) * .3, 1.0 + i * .06)
    return out


def ui(kind):
    if kind == "ok":
        out = np.zeros(int(.25 * SR))
        at(out, blip(880, 880, .08, "tri", .04), 0)
        at(out, blip(1320, 1320, .14, "tri", .05), .06)
        return out
    if kind == "error":
        return lp_fft(osc(np.linspace(220, 150, int(.35 * SR)), .35, "square"), 1500) * env_adsr(int(.35 * SR), .005, .05, .7, .1)
    if kind == "click":
        return blip(1800, 900, .05, "tri", .012)
    if kind == "buy":
        out = np.zeros(int(.7 * SR))
        at(out, coin(), 0)
        for i, f in enumerate((1568, 2093)):
            at(out, osc(f, .25) * exp_env(int(.25 * SR), .08) * .5, .2 + i * .1)
        return out
    if kind == "star":
        out = np.zeros(int(.6 * SR))
        for i, f in enumerate((1568, 1976, 2349, 3136)):
            at(out, osc(f, .3) * exp_env(int(.3 * SR), .07) * (1 - i * .1), i * .05)
        return out
    if kind == "whoosh":
        d = .45
        return bandpass(noise(d), 400, 3000) * np.sin(np.pi * t_axis(d) / d) ** 2
    raise KeyError(kind)


def glass_crush():
    out = np.zeros(int(.8 * SR))
    for i in range(22):
        f = RNG.uniform(2500, 6000)
        st = RNG.uniform(0, .4)
        at(out, osc(f, .12) * exp_env(int(.12 * SR), .02) * RNG.uniform(.2, .6), st)
        at(out, hp_fft(noise(.03), 3000) * exp_env(int(.03 * SR), .006) * .4, st)
    return mix(out, thud(.3, .4, 3) * .5)


def stone_crumble():
    out = thud(.8, .9, 5)
    for i in range(25):
        at(out, bandpass(noise(.04), 300, 2500) * exp_env(int(.04 * SR), .01) * RNG.uniform(.2, .6), .05 + RNG.uniform(0, .7))
    return out


def wood_snap():
    out = np.zeros(int(.7 * SR))
    at(out, hp_fft(noise(.05), 800) * exp_env(int(.05 * SR), .01), 0)
    at(out, blip(400, 150, .3, "tri", .06) * .6, 0)
    for i in range(6):
        at(out, bandpass(noise(.06), 300, 1800) * exp_env(int(.06 * SR), .02) * .4, .08 + i * .07)
    return out


def spring_boing():
    d = .7
    t = t_axis(d)
    f = 180 * (1 + .5 * np.sin(2 * np.pi * 11 * t) * np.exp(-t * 4))
    return mix(osc(f, d, "tri") * exp_env(len(t), .2), blip(900, 200, .08, "sine", .02) * .5)


def splat():
    return mix(lp_fft(noise(.35), 900) * exp_env(int(.35 * SR), .06), blip(220, 60, .25, "sine", .05) * .7)


def rope_creak():
    d = .8
    return lp_fft(osc(np.interp(t_axis(d), [0, .4, .8], [300, 420, 340]) * (1 + .05 * noise(d)), d, "saw"), 1600) * env_adsr(int(d * SR), .08, .1, .6, .2) * .6


def truck_drive():
    loop = engine_loop(1.0)
    d = 2.5
    t = t_axis(d)
    speed = np.interp(t, [0, .5, 2.5], [.8, 1.4, 1.7])
    pos = np.cumsum(speed) % len(loop)
    x = np.interp(pos, np.arange(len(loop)), loop)
    return x * np.interp(t, [0, .2, 1.8, 2.5], [0, 1, .8, 0])


# ------------------------------------------------------------------ music
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "mixo": [0, 2, 4, 5, 7, 9, 10], "dorian": [0, 2, 3, 5, 7, 9, 10], "penta": [0, 2, 4, 7, 9]}


def pluck(midi, d, bright=1.0):
    n = int(d * SR)
    f = note_freq(midi)
    x = osc(f, d, "tri") * .7 + osc(f * 2, d, "sine") * .25 * bright + osc(f * 3, d, "sine") * .08 * bright
    return x * exp_env(n, .25 + .1 / bright) * env_adsr(n, .004, .02, 1, .02)


def soft_lead(midi, d):
    n = int(d * SR)
    f = note_freq(midi)
    t = t_axis(d)
    vib = 1 + .006 * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / .3, 0, 1)
    x = osc(f * vib, d, "square") * .35 + osc(f * vib, d, "sine") * .7
    return lp_fft(x, 2600) * env_adsr(n, .02, .1, .7, .08)


def pad(midis, d):
    n = int(d * SR)
    x = np.zeros(n)
    for m in midis:
        f = note_freq(m)
        x += osc(f * 1.003, d, "saw") * .3 + osc(f * .997, d, "saw") * .3
    return lp_fft(x, 1200) * env_adsr(n, .3, .2, .8, .4)


def bass(midi, d):
    n = int(d * SR)
    f = note_freq(midi)
    x = osc(f, d, "sine") + osc(f * 2, d, "tri") * .3
    return x * env_adsr(n, .005, .08, .7, .05)


def kick():
    return blip(120, 45, .25, "sine", .07) * 1.2


def snare():
    return mix(bandpass(noise(.18), 1200, 7000) * exp_env(int(.18 * SR), .05) * .7, blip(220, 160, .1, "tri", .04) * .5)


def hat(open_=False):
    d = .25 if open_ else .05
    return hp_fft(noise(d), 6000) * exp_env(int(d * SR), .08 if open_ else .012) * .35


def song(bpm, bars, key, scale, prog, melody_seed, style, drums=True, lead="pluck"):
    """A loop of `bars` 4/4 bars; everything wraps round the loop end."""
    beat = 60 / bpm
    L = bars * 4 * beat
    n = int(round(L * SR))
    buf = np.zeros(n)
    sc = SCALES[scale]
    rng = np.random.default_rng(melody_seed)

    def deg(d, octave=0):
        return key + sc[d % len(sc)] + 12 * (d // len(sc) + octave)
    # chords: progression of scale degrees, one per bar
    for b in range(bars):
        root = prog[b % len(prog)]
        chord = [deg(root, -1), deg(root + 2, -1), deg(root + 4, -1)]
        at(buf, pad(chord, 4 * beat + .3) * .22, b * 4 * beat, wrap=True)
        for q in range(4 if style != "calm" else 2):
            step = 4 / (4 if style != "calm" else 2)
            bm = deg(root, -2) + (12 if (style == "drive" and q % 2) else 0)
            at(buf, bass(bm, step * beat * .9) * .55, (b * 4 + q * step) * beat, wrap=True)
        if style != "calm":
            for e in range(8):
                if rng.uniform() < .7:
                    m = chord[(e + b) % 3] + 12
                    at(buf, pluck(m, beat * .6, .6) * .16, (b * 4 + e * .5) * beat, wrap=True)
    # melody: a phrase of 2 bars repeated with a variation, scale steps near the chord
    phrase = []
    pos = 0.0
    d = 4
    while pos < 8:
        dur = rng.choice([.5, .5, 1, 1, 1.5, 2]) if style != "drive" else rng.choice([.5, .5, .5, 1, 1])
        dur = min(dur, 8 - pos)
        d = int(np.clip(d + rng.choice([-2, -1, -1, 0, 1, 1, 2]), 0, 9))
        rest = rng.uniform() < .15
        phrase.append((pos, dur, d, rest))
        pos += dur
    for rep in range(bars // 2):
        for (p, dur, dg, rest) in phrase:
            if rest:
                continue
            dd = dg + (1 if rep % 4 == 3 and p >= 6 else 0)
            bar = rep * 2 + int(p // 4)
            root = prog[bar % len(prog)]
            dd = dd if abs((dd - root) % len(sc)) in (0, 2, 4) or rng.uniform() < .6 else dd + 1
            m = deg(dd, 1)
            start = (rep * 8 + p) * beat
            if lead == "pluck":
                at(buf, pluck(m, dur * beat + .2) * .34, start, wrap=True)
            else:
                at(buf, soft_lead(m, dur * beat * .95) * .3, start, wrap=True)
    if drums:
        for b in range(bars):
            for q in range(4):
                t0 = (b * 4 + q) * beat
                if style == "drive":
                    at(buf, kick() * .5, t0, wrap=True)
                    if q % 2 == 1:
                        at(buf, snare() * .4, t0, wrap=True)
                elif q in (0, 2):
                    at(buf, kick() * .45, t0, wrap=True)
                elif style != "calm":
                    at(buf, snare() * .3, t0, wrap=True)
                for h in range(2):
                    at(buf, hat(h == 1 and q == 3) * .5, t0 + h * beat / 2, wrap=True)
    return buf, L


def ambience(theme, L=20.0):
    n = int(L * SR)
    rng = np.random.default_rng(900 + theme)
    buf = np.zeros(n)
    # wind / air bed: periodic coloured noise (built in the frequency domain)
    spectrum = (rng.normal(size=n // 2 + 1) + 1j * rng.normal(size=n // 2 + 1))
    f = np.fft.rfftfreq(n, 1 / SR)
    shape = {0: (300, 1200), 1: (200, 900), 2: (150, 2500), 3: (300, 2200)}[theme]
    spectrum *= 1 / (1 + (f / shape[1]) ** 2) * (f > 40)
    bed = np.fft.irfft(spectrum, n)
    bed /= np.max(np.abs(bed))
    t = np.arange(n) / SR
    swell = 0.6 + 0.4 * np.sin(2 * np.pi * 2 * t / L) * np.sin(2 * np.pi * 3 * t / L + 1)
    buf += bed * (.25 if theme != 2 else .45) * swell
    if theme == 1:  # river: bubbling
        for i in range(int(L * 25)):
            fb = rng.uniform(400, 1400)
            at(buf, osc(np.geomspace(fb, fb * 1.6, int(.03 * SR)), .03) * exp_env(int(.03 * SR), .01) * .08, rng.uniform(0, L), wrap=True)
    if theme in (0, 1):  # birds
        for i in range(int(L / 1.6)):
            st = rng.uniform(0, L)
            base = rng.uniform(2200, 3800)
            for k in range(rng.integers(2, 5)):
                d = rng.uniform(.06, .14)
                ch = osc(np.linspace(base, base * rng.uniform(1.1, 1.5), int(d * SR)), d) * env_adsr(int(d * SR), .01, .02, .7, .03)
                at(buf, ch * .12, st + k * .13, wrap=True)
    if theme == 2:  # distant eagle call now and then, icy tinkles
        for i in range(2):
            d = 1.0
            x = osc(np.interp(t_axis(d), [0, .2, 1], [1800, 2600, 1500]), d) * env_adsr(int(d * SR), .05, .1, .6, .5) * .08
            at(buf, x, rng.uniform(0, L), wrap=True)
        for i in range(30):
            at(buf, osc(rng.uniform(3000, 5000), .2) * exp_env(int(.2 * SR), .05) * .03, rng.uniform(0, L), wrap=True)
    if theme == 3:  # jungle: insects, frogs, monkey hoots
        ins = osc(4200, L) * (0.5 + 0.5 * np.sin(2 * np.pi * 30 * t)) * .02 * (0.5 + 0.5 * np.sin(2 * np.pi * 5 * t / L))
        buf += ins
        for i in range(int(L / 1.2)):
            st = rng.uniform(0, L)
            fr = rng.uniform(250, 420)
            for k in range(3):
                at(buf, blip(fr, fr * .8, .08, "sine", .03) * .15, st + k * .11, wrap=True)
        for i in range(3):
            d = .6
            x = formant_voice([500, 900, 600], d, [(900, 500, 1), (1800, 500, .4)], .05, 0) * env_adsr(int(d * SR), .05, .1, .6, .2) * .1
            at(buf, x, rng.uniform(0, L), wrap=True)
    if theme == 0:  # far church bell, a sheep
        for st in (4.0, 14.0):
            d = 3.0
            x = sum(osc(note_freq(67) * r, d) * a for r, a in ((1, 1), (2.01, .4), (2.76, .3))) * exp_env(int(d * SR), .8) * .06
            at(buf, x, st, wrap=True)
    return buf, L


# ------------------------------------------------------------------ voices
def speak(text, voice, pitch, speed, shift=0, amp=160, gap=0):
    with tempfile.TemporaryDirectory() as td:
        raw = os.path.join(td, "raw.wav")
        out = os.path.join(td, "out.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-a", str(amp), "-g", str(gap), "-w", raw, text],
                       check=True, capture_output=True)
        fx = ["rate", str(SR)]
        if shift:
            fx = ["pitch", str(shift)] + fx
        subprocess.run(["sox", "-D", raw, "-r", str(SR), "-c", "1", "-b", "16", out, "highpass", "90", "treble", "+3", "silence", "1", "0.02", "0.5%",
                        "reverse", "silence", "1", "0.02", "0.5%", "reverse"] + fx + ["norm", "-1"], check=True, capture_output=True)
        with wave.open(out) as w:
            data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768
    pad_ = np.zeros(int(.04 * SR))
    return np.concatenate([pad_, data, pad_])


def build_voices(sets_index):
    for set_name, vs in VOICE_SETS.items():
        names = []
        who = VOICES[vs["voice"]]
        for i, (lang, line) in enumerate(vs["lines"]):
            v = VOICES[ROSTER_VOICES[i]][lang] if vs.get("per_line_voice") else who[lang]
            name = f"{vs['prefix']}_{i:02d}_{lang}"
            if ONLY and not name.startswith(ONLY):
                names.append(name)
                continue
            x = speak(line, v["voice"], v["pitch"], v["speed"], v.get("shift", 0))
            write(name, x, "voice", note=line, lang=lang, set=set_name, index=i, fades=False, peak=.85)
            names.append(name)
        sets_index[set_name] = dict(clips=names, note=vs["note"])


# ------------------------------------------------------------------ main
def main():
    global ONLY
    if "--only" in sys.argv:
        ONLY = sys.argv[sys.argv.index("--only") + 1]
    os.makedirs(OUT, exist_ok=True)
    sets = {}

    def sfx(name, x, note="", **kw):
        write(name, x, "sfx", note=note, **kw)
    write("engine_loop", engine_loop(1.0), "engine", loop=True,
          note="running engine; one exact period (firing 46 Hz), plays from pitch 1 (idle) to 2.4 (full throttle)")
    write("engine_start", engine_start(), "engine", note="starter, catch and a rev blip; the loop follows after audioWait")
    write("truck_drive", truck_drive(), "engine", note="set-piece truck driving off")
    sfx("paddle_release_gas", paddle_release("gas"), "carAudios[0]: throttle paddle released")
    sfx("paddle_release_brake", paddle_release("brake"), "carAudios[1]: brake paddle released")
    sfx("coin", coin(), "coin pick-up")
    sfx("fuel", fuel(), "fuel can pick-up")
    write("fuel_alarm", fuel_alarm(), "sfx", loop=True, note="low-fuel alarm loop (two beeps a second)")
    for i, wgt in enumerate((0.25, 0.5, 0.65, 0.8, 1.0)):
        sfx(f"land{i}", thud(wgt, .7, i), "car landing" + (" (entry 0 of audioList: never played by the landing rule)" if i == 0 else ""))
    for i in range(3):
        sfx(f"wheel_land{i}", wheel_land(i), "a wheel touching the ground")
    sfx("crash", crash(), "crash into a crash point")
    sfx("destroy", explosion(), "car destroyed in a kill zone")
    sfx("bone_break", bone_break(), "driver's bone-break crack (bonebreakAudio)")
    hurt = [("Ow!", 0), ("Oof!", 1), ("Ouch!", 2), ("Whoa, whoa!", 0), ("Ai ai ai!", 2)]
    for i, (line, who) in enumerate(hurt):
        v = [VOICES["tavik"], VOICES["mirra"], VOICES["bendo"]][who]["en"]
        if not ONLY or f"hurt{i}".startswith(ONLY):
            write(f"hurt{i}", speak(line, v["voice"], v["pitch"] + 10, v["speed"] + 20), "sfx", note=f"driver hurt: \"{line}\"", fades=False)
    sfx("horn_car", horn("car"), "car horn")
    sfx("horn_truck", horn("truck"), "truck horn")
    sfx("horn_clown", horn("clown"), "squeaky clown horn")
    for v in range(2):
        sfx(f"cow{v}", cow(v), "cow moo (level 0 animal calls)")
        sfx(f"dog{v}", dog(v), "dog barks (level 1)")
        sfx(f"deer{v}", deer(v), "deer call (level 2)")
        sfx(f"bear{v}", bear(v), "bear growl (level 3)")
    sfx("fireworks", fireworks(), "firework rocket, bang and crackle")
    sfx("fanfare", fanfare(), "finish fanfare")
    for k in ("ok", "error", "click", "buy", "star", "whoosh"):
        sfx(f"ui_{k}", ui(k), {"ok": "okClip: confirm / browse", "error": "errorClip / Caution: refused", "click": "button click",
                                "buy": "Buy: purchase done", "star": "win star appears", "whoosh": "panel slides in"}[k])
    sfx("meow", meow(), "the notification sound")
    sfx("glass_crush", glass_crush(), "bottle shatters")
    sfx("stone_crumble", stone_crumble(), "statue / stone crumbles")
    sfx("wood_snap", wood_snap(), "bridge planks break")
    sfx("spring_boing", spring_boing(), "trap spring kicks")
    sfx("pumpkin_splat", splat(), "pumpkin / coconut squashed")
    sfx("rope_creak", rope_creak(), "rope bridge creak")
    # music
    m, L = song(104, 16, 60, "major", [0, 5, 3, 4], 11, "bouncy", lead="pluck")
    write("music_menu", m, "music", loop=True, note="menu music loop")
    race = [(128, 16, 62, "mixo", [0, 6, 3, 4], 21, "drive", "lead"), (120, 12, 65, "major", [0, 3, 4, 0, 5, 3], 31, "bouncy", "pluck"),
            (132, 16, 57, "dorian", [0, 3, 6, 4], 41, "drive", "lead"), (124, 12, 64, "penta", [0, 2, 3, 1], 51, "drive", "pluck")]
    for t, (bpm, bars, key, sc, prog, seed, style, lead) in enumerate(race):
        m, L = song(bpm, bars, key, sc, prog, seed, style, lead=lead)
        write(f"music_race{t}", m, "music", loop=True, note=f"race music of theme {t} (gameplayMusicList[{t}])")
    for t in range(4):
        a, L = ambience(t, 20.0)
        write(f"music_fx{t}", a, "ambience", loop=True, note=f"effects / ambience loop of theme {t} (LevelFXMusic {t})")
    build_voices(sets)
    sets.update({
        "carAudios": dict(clips=["paddle_release_gas", "paddle_release_brake"], note="CarInput paddle release sounds"),
        "audioList": dict(clips=[f"land{i}" for i in range(5)], note="CarFallingAudio landing clips; entry 0 is never played"),
        "wheelSounds": dict(clips=[f"wheel_land{i}" for i in range(3)], note="WheelAudio"),
        "playerHurtAudio": dict(clips=[f"hurt{i}" for i in range(5)], note="BoneBreak hurt clips; bonebreakAudio = bone_break"),
        "cowVoices": dict(clips=["cow0", "cow1"], note=""), "dogVoices": dict(clips=["dog0", "dog1"], note=""),
        "deerVoices": dict(clips=["deer0", "deer1"], note=""), "beerVoices": dict(clips=["bear0", "bear1"], note="the bear calls"),
        "horn": dict(clips=["horn_car", "horn_truck", "horn_clown"], note=""),
        "gameplayMusicList": dict(clips=[f"music_race{t}" for t in range(4)], note="race music by theme"),
        "levelFXMusic": dict(clips=[f"music_fx{t}" for t in range(4)], note="ambience by theme"),
    })
    if not ONLY:
        INDEX.sort(key=lambda e: (e["kind"], e["name"]))
        with open(os.path.join(OUT, "sounds.json"), "w") as f:
            json.dump({"format": "16-bit PCM mono WAV", "sounds": INDEX, "sets": sets}, f, indent=1, ensure_ascii=False)
        write_md(sets)
    print(f"{len(INDEX)} sounds written")


def write_md(sets):
    lines = ["# Hillvex sounds", "",
             "Generated by `tools/audio/make_sounds.py` (synthesis with numpy, voices by espeak-ng); do not edit by hand.",
             "All files are 16-bit PCM mono WAV at 22050 Hz. `sounds.json` has the same list plus the clip sets in array order.", "",
             "| name | file | seconds | loop | kind | what |", "|---|---|---|---|---|---|"]
    for e in INDEX:
        lines.append(f"| {e['name']} | {e['file']} | {e['duration']:.2f} | {'yes' if e['loop'] else ''} | {e['kind']} | {e.get('note', '').replace('|', '/')} |")
    lines += ["", "## Clip sets (array order)", ""]
    for k, v in sets.items():
        lines.append(f"- **{k}**: " + ", ".join(f"[{i}] {c}" for i, c in enumerate(v["clips"])) + (f" — {v['note']}" if v.get("note") else ""))
    total = sum(os.path.getsize(os.path.join(OUT, e["file"])) for e in INDEX)
    lines += ["", f"Total size: {total / 1e6:.1f} MB in {len(INDEX)} files.", ""]
    with open(os.path.join(OUT, "SOUNDS.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
