# Shared by make-voices and line-timing: the voiced languages, where each recording lives under the
# asset root, and reading and writing a line table in its one file layout. Python standard library.
import json
import os
import wave

LINES = range(1, 212)
QUESTIONS = range(170, 191)

# espeak-ng voice of each language that has recordings of its own; Japanese plays the English ones.
# Mandarin uses cmn's "latin as pinyin" form: espeak-ng 1.51's plain cmn voice reads many hanzi
# through their pinyin spelled as English words.
ESPEAK_VOICES = {"english": "en-us", "korean": "ko", "chinese": "cmn-latn-pinyin", "cantonese": "yue"}
ALL_LANGUAGES = ["english", "korean", "japanese", "chinese", "cantonese"]


def recording_language(language):
    return "english" if language == "japanese" else language


def wav_path(root, language, n):
    return os.path.join(root, "sounds", "iphone", f"{recording_language(language)}{n}.wav")


def ogg_path(root, language, n):
    return os.path.join(root, "sounds", "android", f"{recording_language(language)}{n}.ogg")


def table_path(tables, language):
    return os.path.join(tables, f"{language}.json")


def load_table(path):
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    texts = {entry["n"]: entry["text"] for entry in table["lines"]}
    missing = [n for n in LINES if n not in texts]
    if missing:
        raise SystemExit(f"line {missing[0]} missing in {path}")
    return table


def line_texts(table):
    return {entry["n"]: entry["text"] for entry in table["lines"]}


def write_table(path, table):
    """One line per entry, so that a change to one line is one line of a diff."""
    d = lambda value: json.dumps(value, ensure_ascii=False)
    lines = sorted(table["lines"], key=lambda e: e["n"])
    out = ["{", f'  "language": {d(table["language"])},', '  "lines": [']
    out += [f'    {{"n": {e["n"]}, "text": {d(e["text"])}, "ms": {e["ms"]}, "cycles": {e["cycles"]}}}'
            + ("," if i < len(lines) - 1 else "") for i, e in enumerate(lines)]
    for name in ("answers", "wrongAnswers"):
        items = list(table[name].items())
        out += ["  ]," if name == "answers" else "  },", f'  "{name}": {{']
        out += [f"    {d(k)}: {d(v)}" + ("," if i < len(items) - 1 else "") for i, (k, v) in enumerate(items)]
    out += ["  }", "}"]
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    os.replace(tmp, path)


def wav_seconds(path):
    with wave.open(path, "rb") as w:
        return w.getnframes() / w.getframerate()
