#!/usr/bin/python3
"""Records a headless race through OpenAL Soft (the loopback recorder: sample-exact on frame
time) with the throttle held from 5 s to 9 s, and prints the engine sound's playback pitch
over time, found by matching the recording's spectrum against the engine loop's own.

  tools/audio/race_pitch.py [build dir]
Needs /usr/bin/python3 with numpy (Debian python3-numpy)."""
import json, os, subprocess, sys, tempfile, wave
import numpy as np

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
binary = os.path.join(root, sys.argv[1] if len(sys.argv) > 1 else "build", "app", "hillvex")
tmp = tempfile.mkdtemp()
data, rec, timeline = (os.path.join(tmp, n) for n in ("data", "race.wav", "input.json"))
for key, value, kind in (("MusicVolume", "0", "--float"), ("EngineVolume", "1", "--float"),
                         ("CoinAudio", "0", "--int")):  # only the engine is heard
    subprocess.run([binary, "prefs", "set", key, value, kind, "--data-dir", data], check=True,
                   capture_output=True)
json.dump([{"frame": 300, "press": "throttle"}, {"frame": 540, "release": "throttle"}],
          open(timeline, "w"))
subprocess.run([binary, "--headless", "--level", "3", "--seconds", "11", "--input", timeline,
                "--data-dir", data], env=dict(os.environ, HILLVEX_AUDIO_RECORD=rec), check=True,
               capture_output=True)


def samples(path):
    w = wave.open(path)
    x = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16).astype(float)
    if w.getnchannels() > 1:
        x = x.reshape(-1, w.getnchannels()).mean(axis=1)
    return x, w.getframerate()


def spectrum(seg, rate):
    seg = (seg - seg.mean()) * np.hanning(len(seg))
    return np.fft.rfftfreq(1 << 16, 1 / rate), np.abs(np.fft.rfft(seg, 1 << 16))


x, sr = samples(rec)
loop, lsr = samples(os.path.join(root, "assets", "audio", "sfx", "engine_loop.wav"))
f_ref, s_ref = spectrum(loop[: lsr // 2], lsr)
print("time   pitch  (throttle held 5 s to 9 s)")
for t in np.arange(3.0, 11.0, 0.5):
    f, s = spectrum(x[int(t * sr): int((t + 0.4) * sr)], sr)
    scores = [(np.dot(np.interp(f, f_ref * p, s_ref), s) /
               (np.linalg.norm(np.interp(f, f_ref * p, s_ref)) * np.linalg.norm(s) + 1e-9), p)
              for p in np.arange(0.8, 2.8, 0.02)]
    print(f"{t:4.1f} s  {max(scores)[1]:4.2f}")
