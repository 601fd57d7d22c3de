#!/usr/bin/python3
"""Listens to the engine loop through OpenAL Soft while its pitch rises from 1
to 2.4 (the game's throttle range) and reports the firing frequency heard.

    /usr/bin/python3 tools/audio/pitch_check.py [clip.wav]

Builds a tiny OpenAL player in a temporary folder (gcc, libopenal-dev), runs it
with OpenAL Soft's wave driver (what would be heard goes to a WAV file) and
measures the strongest low partial every second, plus the largest jump between
neighbouring samples (a click at the loop seam would show there).
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
CLIP = os.path.join(HERE, "..", "..", "assets", "audio", "sfx", "engine_loop.wav")

PLAYER = r"""
#include <AL/al.h>
#include <AL/alc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
int main(int argc, char** argv) {
    FILE* f = fopen(argv[1], "rb"); if (!f) return 1;
    fseek(f, 0, SEEK_END); long n = ftell(f); fseek(f, 0, SEEK_SET);
    unsigned char* d = malloc(n); if (fread(d, 1, n, f) != (size_t)n) return 1; fclose(f);
    int rate = *(int*)(d + 24); long at = 12; unsigned size = 0;
    while (at + 8 <= n) { unsigned cs = *(unsigned*)(d + at + 4); if (!memcmp(d + at, "data", 4)) { size = cs; at += 8; break; } at += 8 + cs; }
    ALCdevice* dev = alcOpenDevice(NULL); if (!dev) return 2;
    ALCcontext* ctx = alcCreateContext(dev, NULL); alcMakeContextCurrent(ctx);
    ALuint b, s; alGenBuffers(1, &b); alBufferData(b, AL_FORMAT_MONO16, d + at, size, rate);
    alGenSources(1, &s); alSourcei(s, AL_BUFFER, b); alSourcei(s, AL_LOOPING, AL_TRUE); alSourcePlay(s);
    for (int i = 0; i <= 600; i++) {  /* 1 s at pitch 1, 4 s rising, 1 s at 2.4 */
        float t = i / 100.f, p = t < 1 ? 1 : t < 5 ? 1 + (t - 1) / 4 * 1.4f : 2.4f;
        alSourcef(s, AL_PITCH, p); usleep(10000);
    }
    alSourceStop(s); alcMakeContextCurrent(NULL); alcDestroyContext(ctx); alcCloseDevice(dev);
    return 0;
}
"""


def main():
    clip = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else CLIP)
    with tempfile.TemporaryDirectory() as td:
        src, exe, heard, mono = (os.path.join(td, n) for n in ("p.c", "p", "heard.wav", "mono.wav"))
        open(src, "w").write(PLAYER)
        subprocess.run(["gcc", "-O1", src, "-o", exe, "-lopenal"], check=True)
        conf = os.path.join(td, "alsoft.conf")
        open(conf, "w").write(f"[general]\ndrivers=wave\n[wave]\nfile={heard}\n")
        subprocess.run([exe, clip], check=True, env=dict(os.environ, ALSOFT_CONF=conf, ALSOFT_DRIVERS="wave"))
        subprocess.run(["sox", "-V1", heard, "-b", "16", "-e", "signed-integer", mono, "remix", "1"], check=True)
        with wave.open(mono) as w:
            sr = w.getframerate()
            x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768
    print(f"heard {len(x) / sr:.2f} s at {sr} Hz")
    for t0 in (0.3, 1.5, 2.5, 3.5, 4.5, 5.5):
        seg = x[int(t0 * sr):int((t0 + 0.5) * sr)]
        X = np.abs(np.fft.rfft(seg * np.hanning(len(seg)), 8 * len(seg)))
        f = np.fft.rfftfreq(8 * len(seg), 1 / sr)
        m = (f > 30) & (f < 200)
        print(f"  t = {t0:.1f} s: firing {f[m][np.argmax(X[m])]:6.1f} Hz, level {np.sqrt(np.mean(seg ** 2)):.3f}")
    body = x[int(0.1 * sr):int(5.9 * sr)]
    print(f"largest sample step {np.max(np.abs(np.diff(body))):.3f} (99th percentile {np.percentile(np.abs(np.diff(body)), 99):.3f})")


if __name__ == "__main__":
    main()
