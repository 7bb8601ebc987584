# The sound rules of the voice feed: where speech regularly changes a sound that espeak-ng reads as
# written, the rule rewrites the fed text. Used by voicetables; Python standard library and espeak-ng.
"""Rules applied to the fed text of every line after the `words` of LANG-voice.json (never to a whole
`lines` entry, nor inside [[phonemes]]):

- korean: nasal assimilation of a final ㄱ/ㅂ before ㄴ, ㅁ and ㄹ (먹는 → 멍는, 합니다 → 함니다); ㄹ said
  ㄴ after ㅁ/ㅇ (심리 → 심니); ㄴ and ㄹ meeting as ㄹㄹ (원래 → 월래); a final ㅅ/ㄷ/ㅈ/ㅊ/ㅌ merging with
  ㅎ (따뜻하게 → 따뜨타게); a final ㅎ merging with ㄱ/ㄷ/ㅈ/ㅅ and said ㄴ before ㄴ (하얗고 → 하야코,
  좋네 → 존네); ㄺ before ㄱ (읽고 → 일꼬); 못 said with the word after it (못 마시는 → 몬 마시는); the
  tense consonant after the future ㄹ: before the dependent nouns 수, 거, 것, 줄, 데, 적 (할 수 → 할 쑤)
  and in the endings ㄹ게/ㄹ걸 at a clause's end (갈게요 → 갈께요). espeak-ng itself already assimilates
  a final ㄷ/ㅅ/ㅈ/ㅊ/ㅌ before ㄴ/ㅁ, aspirates ㄱ/ㅂ before ㅎ and tenses after a stop.
- chinese: 一 and 不 take the tone the next syllable asks for: 不 before a fourth tone is bú (不要 → bu2要);
  一 before a fourth tone is yí, before the other tones yì (一起 → yi4起, 一個 → yi2個), and keeps yī as a
  number (第一, 之一, at a clause's end, before a numeral or 月/號); between a doubled verb both are
  toneless (看一看, 好不好). The next syllable's tone is espeak-ng's own reading of it in context; a
  toneless one (the 個 of 一個) counts as the fourth tone it has when stressed.
- cantonese: 呢 before a word is "this", ni1, not the sentence particle ne1 (呢個); 到 after a verb of
  seeing or reaching is the resultative dou2, not dou3 "arrive" (見到, 識到).
"""
import functools
import re
import shutil
import subprocess

PHONEMES = re.compile(r"(\[\[.*?\]\])")


def outside_phonemes(rule):
    """Applies `rule` to the parts of a fed text that are not [[phonemes]]."""
    return lambda text: "".join(part if PHONEMES.fullmatch(part) else rule(part) for part in PHONEMES.split(text))


# --- Korean ------------------------------------------------------------------------------------------

# Initial consonants (19) and finals (28, 0 = none) in Unicode's syllable order.
I_G, I_GG, I_N, I_D, I_DD, I_R, I_M, I_B, I_BB, I_S, I_SS, I_O, I_J, I_JJ, I_CH, I_K, I_T, I_P, I_H = range(19)
F_NONE, F_G, F_GG, F_GS, F_N, F_NJ, F_NH, F_D, F_L, F_LG, F_LM, F_LB, F_LS, F_LT, F_LP, F_LH, F_M, F_B, F_BS, \
    F_S, F_SS, F_NG, F_J, F_CH, F_K, F_T, F_P, F_H = range(28)

VELAR_FINALS = {F_G, F_GG, F_GS, F_LG, F_K}  # said ㄱ
LABIAL_FINALS = {F_B, F_BS, F_LP, F_P}  # said ㅂ
DENTAL_FINALS = {F_D, F_S, F_SS, F_J, F_CH, F_T}  # said ㄷ
TENSE = {I_G: I_GG, I_D: I_DD, I_B: I_BB, I_S: I_SS, I_J: I_JJ}
ASPIRATE = {I_G: I_K, I_D: I_T, I_J: I_CH}

# Dependent nouns after the future adnominal ㄹ, alone or with a particle or copula (할 수 있어, 갈 거야).
DEPENDENT = re.compile(r"(수|거|것|줄|데|적)(도|가|는|를|을|이|이야|야|예요|에요|요|지|면|라|로|만|밖에)?")


def split_syllable(c):
    code = ord(c) - 0xAC00
    return [code // 588, code % 588 // 28, code % 28]


def join_syllable(parts):
    return chr(0xAC00 + parts[0] * 588 + parts[1] * 28 + parts[2])


def is_hangul(c):
    return 0xAC00 <= ord(c) <= 0xD7A3


def korean_pair(a, b):
    """Rewrites the meeting of syllable a's final and syllable b's initial (lists [initial, vowel, final])."""
    t, i = a[2], b[0]
    if t == F_H and i in ASPIRATE:
        a[2], b[0] = F_NONE, ASPIRATE[i]
    elif t == F_H and i == I_S:
        a[2], b[0] = F_NONE, I_SS
    elif t == F_H and i == I_N:
        a[2] = F_N
    elif t in DENTAL_FINALS and i == I_H:
        a[2], b[0] = F_NONE, I_CH if t in (F_J, F_CH) else I_T
    elif t == F_LG and i == I_G:
        a[2], b[0] = F_L, I_GG
    elif t in VELAR_FINALS | LABIAL_FINALS and i in (I_N, I_M, I_R):
        a[2] = F_NG if t in VELAR_FINALS else F_M
        if i == I_R:
            b[0] = I_N
    elif t in (F_M, F_NG) and i == I_R:
        b[0] = I_N
    elif t == F_N and i == I_R:
        a[2] = F_L
    elif t == F_L and i == I_N:
        b[0] = I_R


def korean_word(word, clause_end):
    """The sound rules inside one run of Hangul; clause_end: nothing but punctuation follows it."""
    s = [split_syllable(c) for c in word]
    for k in range(len(s) - 1):
        korean_pair(s[k], s[k + 1])
    # The promise and guess endings ㄹ게, ㄹ걸 (갈게요, 할걸!) are said with ㄲ; 울게 돼요 keeps its ㄱ.
    ending = len(s) - 2 if word.endswith(("게요", "걸요")) else len(s) - 1 if clause_end else -1
    if ending >= 1 and word[ending] in "게걸" and s[ending - 1][2] == F_L:
        s[ending][0] = I_GG
    return "".join(join_syllable(p) for p in s)


def korean(text):
    # Runs of Hangul at the odd places; what lies between two runs decides how they meet.
    pieces = re.split(r"([가-힣]+)", text)
    words = list(range(1, len(pieces), 2))
    for i in words:
        after = pieces[i + 1]
        pieces[i] = korean_word(pieces[i], after == "" or after[0] in ".!?,~…")
    for i, j in zip(words, words[1:]):
        if pieces[i + 1] != " ":
            continue
        a, b = split_syllable(pieces[i][-1]), split_syllable(pieces[j][0])
        if pieces[i] == "못":
            # 못 is said with the verb after it: 못 해 → 모 태, 못 마시는 → 몬 마시는.
            if b[0] == I_H:
                a[2], b[0] = F_NONE, I_T
            elif b[0] in (I_N, I_M):
                a[2] = F_N
        elif a[2] == F_L and pieces[i][-1] != "를" and DEPENDENT.fullmatch(pieces[j]) and b[0] in TENSE:
            b[0] = TENSE[b[0]]
        pieces[i] = pieces[i][:-1] + join_syllable(a)
        pieces[j] = join_syllable(b) + pieces[j][1:]
    return "".join(pieces)


# --- Mandarin ----------------------------------------------------------------------------------------

HAN = re.compile(r"[\u4e00-\u9fff]")
# Where 一 is a number, it keeps yī: after these, and before a numeral or a date's 月, 號.
YI_NUMBER_BEFORE = set("第十百千萬零初之統唯")
YI_NUMBER_AFTER = set("一二三四五六七八九十百千萬零月號")
PINYIN_SYLLABLE = re.compile(r"[a-zü]+([1-5])")
TONE_OF_PITCH = {"55": 1, "35": 2, "214": 3, "21": 3, "51": 4}


@functools.lru_cache(maxsize=None)
def espeak_tones(text):
    """espeak-ng's tone of each syllable of a Mandarin text, in order; 0 for a toneless one."""
    if shutil.which("espeak-ng") is None:
        raise SystemExit("voice rules: espeak-ng not found (the Mandarin rules need its readings); run scripts/setup.sh")
    out = subprocess.run(["espeak-ng", "-b", "1", "-v", "cmn-latn-pinyin", "-q", "-x"], input=text,
                         capture_output=True, text=True, check=True).stdout
    return [TONE_OF_PITCH.get(pitch, 0) for pitch in re.findall(r"(\d+)", out)]


def next_tone(rest, tones):
    """Tone of the syllable that begins `rest` (the text after 一/不), or None when a clause ends there."""
    m = PINYIN_SYLLABLE.match(rest)
    if m:
        return int(m.group(1))
    if not rest or not HAN.match(rest):
        return None
    # The next syllable read in its word: up to three characters of the same run of Han or pinyin.
    word = re.match(r"(?:[\u4e00-\u9fff]|[a-zü]+[1-5]){1,3}", rest).group(0)
    said = tones("一" + word)
    return said[1] if len(said) > 1 else None


def mandarin(text, tones=espeak_tones):
    out = []
    for k, c in enumerate(text):
        before, rest = text[k - 1] if k else "", text[k + 1:]
        if c not in "一不":
            out.append(c)
            continue
        tone = next_tone(rest, tones)
        doubled = before and rest[:1] == before and HAN.match(before)
        if tone is None or (c == "一" and (before in YI_NUMBER_BEFORE or rest[:1] in YI_NUMBER_AFTER)):
            out.append(c)
        elif doubled:
            out.append("yi5" if c == "一" else "bu5")
        elif c == "不":
            out.append("bu2" if tone in (4, 0) else c)
        else:
            out.append("yi2" if tone in (4, 0) else "yi4")
    return "".join(out)


# --- Cantonese ---------------------------------------------------------------------------------------

# Verbs whose 到 tells what was reached: seeing, hearing, knowing, finding, managing to.
RESULT_VERBS = ("見", "睇", "聽", "識", "搵", "逗", "留意", "諗", "買", "攞", "做", "捉", "收", "遇")


def cantonese(text):
    text = re.sub(r"呢(?=[\u4e00-\u9fff])", "[[n'i1]]", text)
    return re.sub("(" + "|".join(RESULT_VERBS) + ")到", r"\1[[d'ou2]]", text)


RULES = {"korean": korean, "chinese": mandarin, "cantonese": cantonese}


def for_language(language):
    """The rule pass of a language's fed text (nothing for English)."""
    rule = RULES.get(language)
    return outside_phonemes(rule) if rule else (lambda text: text)
