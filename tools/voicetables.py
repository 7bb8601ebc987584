# Shared by make-voices, line-timing and voice-review: the voiced languages, where each recording lives
# under the asset root, a line table's one file layout, and what the voice is fed. Python standard library
# and voicerules (the sound rules of each language).
import json
import os
import re
import wave

import voicerules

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


def voice_table_path(tables, language):
    return os.path.join(tables, f"{language}-voice.json")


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


def _voice_error(path, what):
    raise SystemExit(f"voice table {path}: {what}")


def _voice_text(path, item, entry, key):
    value = entry.get(key)
    if not isinstance(value, str) or not value.strip():
        _voice_error(path, f"{item} has no {key} text")
    return value


def _check_voice_entry(path, item, entry, keys):
    if not isinstance(entry, dict):
        _voice_error(path, f"{item} is not an object")
    unknown = sorted(set(entry) - set(keys))
    if unknown:
        _voice_error(path, f"{item} has an unknown field {unknown[0]!r}")
    voice = _voice_text(path, item, entry, "voice")
    _voice_text(path, item, entry, "why")
    # espeak-ng reads [[...]] as phonemes; an unclosed one would swallow the rest of the line.
    if voice.count("[[") != voice.count("]]") or re.search(r"\[\[[^\]]*\[\[", voice):
        _voice_error(path, f"{item} has unbalanced [[ ]] in its voice {voice!r}")
    return voice


def load_voice_table(path, language, texts):
    """What the voice of each line is fed where it differs from the shown text, checked against the
    shown texts `texts` (line number to text). Returns (words, lines): a list of (shown, voice) pairs
    and a dict of line number to the whole fed text. A missing file means no substitutions."""
    if not os.path.exists(path):
        return [], {}
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except ValueError as e:
        _voice_error(path, f"broken JSON ({e})")
    except OSError as e:
        _voice_error(path, f"cannot be read ({e.strerror})")
    if not isinstance(doc, dict):
        _voice_error(path, "is not a JSON object")
    unknown = sorted(set(doc) - {"language", "words", "lines"})
    if unknown:
        _voice_error(path, f"unknown field {unknown[0]!r} (expected language, words, lines)")
    if doc.get("language") != language:
        _voice_error(path, f"\"language\" is {json.dumps(doc.get('language'))} (expected \"{language}\")")
    for key in ("words", "lines"):
        if not isinstance(doc.get(key, []), list):
            _voice_error(path, f"\"{key}\" is not a list")

    lines = {}
    for i, entry in enumerate(doc.get("lines", [])):
        n = entry.get("n") if isinstance(entry, dict) else None
        item = f"lines entry {i + 1} (line {n})" if n is not None else f"lines entry {i + 1}"
        voice = _check_voice_entry(path, item, entry, ("n", "voice", "why"))
        if isinstance(n, bool) or not isinstance(n, int) or n not in texts:
            _voice_error(path, f"{item}: no line {json.dumps(n)} in the {language} table")
        if n in lines:
            _voice_error(path, f"{item}: line {n} is given twice")
        if voice == texts[n]:
            _voice_error(path, f"{item}: the voice is the shown text; remove the entry")
        lines[n] = voice

    words = []
    for i, entry in enumerate(doc.get("words", [])):
        shown = entry.get("shown") if isinstance(entry, dict) else None
        item = f"words entry {i + 1} ({json.dumps(shown, ensure_ascii=False)})"
        voice = _check_voice_entry(path, item, entry, ("shown", "voice", "why"))
        shown = _voice_text(path, item, entry, "shown")
        if any(shown == s for s, _ in words):
            _voice_error(path, f"{item} is given twice")
        if shown == voice:
            _voice_error(path, f"{item}: the voice is the shown word; remove the entry")
        if not any(shown in text for n, text in texts.items() if n not in lines):
            _voice_error(path, f"{item} occurs in no line that is fed from its shown text")
        words.append((shown, voice))
    return words, lines


def fed_texts(texts, words, lines, rules=lambda text: text):
    """The text each line's voice is fed: the whole replacement of a `lines` entry, otherwise the shown
    text with every `words` substitution made in one pass, the longest shown word first where two
    overlap, so that no substitution is applied to another one's output, and then the language's sound
    `rules` (voicerules.for_language), which leave [[phonemes]] alone."""
    if words:
        voices = dict(words)
        pattern = re.compile("|".join(re.escape(s) for s in sorted(voices, key=len, reverse=True)))
        substitute = lambda text: pattern.sub(lambda m: voices[m.group(0)], text)
    else:
        substitute = lambda text: text
    return {n: lines[n] if n in lines else rules(substitute(text)) for n, text in texts.items()}


def load_fed_texts(tables, language, with_rules=True):
    """Shown and fed texts of every line of `language` from the folder `tables`; with_rules=False checks
    the tables without the sound rules (which need espeak-ng for Mandarin)."""
    texts = line_texts(load_table(table_path(tables, language)))
    words, lines = load_voice_table(voice_table_path(tables, language), language, texts)
    rules = voicerules.for_language(language) if with_rules else (lambda text: text)
    return texts, fed_texts(texts, words, lines, rules)
