"""Driver voice lines, in the order of the clip arrays the game indexes.

Clip file names are <prefix>_<index>_<lang>, the index being the position in
its set. Sets that pick a random entry from the whole array (MIRRA, BENDO)
hold one language each: the English set is the one the race uses, the Hindi
set is there for a Hindi build of the same array.
"""

# espeak-ng voice, pitch (0-99), speed (words per minute), extra sox pitch shift (cents)
VOICES = {
    "tavik": {"en": dict(voice="en+m3", pitch=72, speed=165), "hi": dict(voice="hi+m3", pitch=72, speed=150)},
    "mirra": {"en": dict(voice="en+f3", pitch=70, speed=165), "hi": dict(voice="hi+f3", pitch=70, speed=150)},
    "bendo": {"en": dict(voice="en+m1", pitch=22, speed=140), "hi": dict(voice="hi+m1", pitch=22, speed=135)},
    "rasko": {"en": dict(voice="en+m4", pitch=88, speed=185, shift=450), "hi": dict(voice="hi+m4", pitch=88, speed=170, shift=450)},
}

VOICE_SETS = {
    # character 0, TAVIK: entry 0 is the first line; 1..4 (and 5) English; 6.. Hindi
    "gumbolVoices": dict(voice="tavik", prefix="tavik_drive", note="TAVIK in the race: [0] first line, [1]-[5] English, [6]-[11] Hindi", lines=[
        ("en", "Let's roll!"),
        ("en", "Woo hoo! Hold on tight!"),
        ("en", "Up and over!"),
        ("en", "Faster, faster!"),
        ("en", "This hill is mine!"),
        ("en", "Yee haw!"),
        ("hi", "चलो चलें!"),
        ("hi", "वाह, क्या मज़ा है!"),
        ("hi", "और तेज़!"),
        ("hi", "कस के पकड़ो!"),
        ("hi", "यह पहाड़ी मेरी है!"),
        ("hi", "ज़बरदस्त!"),
    ]),
    # character 1, MIRRA: entry 3 is the first line; the race picks any entry
    "twiggaVoices": dict(voice="mirra", prefix="mirra_drive", note="MIRRA in the race (English): [3] first line, any entry at random", lines=[
        ("en", "Wheee!"),
        ("en", "Nothing can stop me!"),
        ("en", "Look at me fly!"),
        ("en", "Ready, set, go!"),
        ("en", "Easy does it."),
        ("en", "That was amazing!"),
    ]),
    "twiggaVoicesHindi": dict(voice="mirra", prefix="mirra_drive", note="MIRRA in the race, Hindi array (same order)", lines=[
        ("hi", "वाह, मज़ा आ गया!"),
        ("hi", "मुझे कोई नहीं रोक सकता!"),
        ("hi", "देखो, मैं उड़ रही हूँ!"),
        ("hi", "तैयार? चलो!"),
        ("hi", "आराम से।"),
        ("hi", "कमाल हो गया!"),
    ]),
    # character 2, BENDO: entry 0 is the first line; the race picks any entry
    "vargoVoices": dict(voice="bendo", prefix="bendo_drive", note="BENDO in the race (English): [0] first line, any entry at random", lines=[
        ("en", "Make way for the boss!"),
        ("en", "Smooth. Very smooth."),
        ("en", "Ha! Too easy."),
        ("en", "Hold on to my hat!"),
        ("en", "The boss is coming through!"),
        ("en", "Now that is driving!"),
    ]),
    "vargoVoicesHindi": dict(voice="bendo", prefix="bendo_drive", note="BENDO in the race, Hindi array (same order)", lines=[
        ("hi", "बॉस के लिए रास्ता दो!"),
        ("hi", "एकदम आराम से।"),
        ("hi", "हा! बहुत आसान।"),
        ("hi", "मेरी टोपी संभालो!"),
        ("hi", "बॉस आ रहा है!"),
        ("hi", "इसे कहते हैं ड्राइविंग!"),
    ]),
    # the rival group: [0] first line ([3] with Hindi audio: a laugh that fits both), 0..10 English, 12.. Hindi
    "mogwitsVoice": dict(voice="rasko", prefix="rasko", note="RASKO GANG: [0] first line, [3] first line with Hindi audio (a laugh), [0]-[11] English, [12]-[19] Hindi", lines=[
        ("en", "Out of our way!"),
        ("en", "Rasko Gang rules the road!"),
        ("en", "Catch us if you can!"),
        ("en", "Hehehe! Hahaha!"),
        ("en", "Too slow, too slow!"),
        ("en", "Eat our dust!"),
        ("en", "We're right behind you!"),
        ("en", "Bumpity bump!"),
        ("en", "Go gang, go!"),
        ("en", "Nyah nyah!"),
        ("en", "Shortcut! Shortcut!"),
        ("en", "Honk honk!"),
        ("hi", "रास्ते से हटो!"),
        ("hi", "रास्को गैंग ज़िंदाबाद!"),
        ("hi", "पकड़ सको तो पकड़ो!"),
        ("hi", "बहुत धीमे हो!"),
        ("hi", "हमारी धूल खाओ!"),
        ("hi", "हम तुम्हारे पीछे हैं!"),
        ("hi", "चलो गैंग, चलो!"),
        ("hi", "हा हा हा!"),
    ]),
    # coin lines (GameManager): [0] English, Hindi from [1]
    "gumbolvoice": dict(voice="tavik", prefix="tavik_coin", note="TAVIK coin line: [0] English, [1] Hindi", lines=[
        ("en", "Ka-ching!"),
        ("hi", "वाह, सिक्के!"),
    ]),
    "lunetteVoice": dict(voice="mirra", prefix="mirra_coin", note="MIRRA coin line: [0] English, [1]-[2] Hindi", lines=[
        ("en", "Shiny!"),
        ("hi", "चमकदार!"),
        ("hi", "और सिक्के!"),
    ]),
    "dorrinVoice": dict(voice="bendo", prefix="bendo_coin", note="BENDO coin line (character 2): [0] English, [1]-[2] Hindi", lines=[
        ("en", "Money, money!"),
        ("hi", "पैसा ही पैसा!"),
        ("hi", "बढ़िया!"),
    ]),
    # roster: one line per character id 0..3
    "characterVoices": dict(voice="tavik", prefix="roster", note="character roster line per character id (English)", per_line_voice=True, lines=[
        ("en", "Hi, I'm Tavik! Let's race!"),
        ("en", "I'm Mirra. Ready to fly!"),
        ("en", "Bendo is here. Let's do business."),
        ("en", "We are the Rasko Gang! Hehehe!"),
    ]),
    "characterVoicesHindi": dict(voice="tavik", prefix="roster", note="character roster line per character id (Hindi)", per_line_voice=True, lines=[
        ("hi", "नमस्ते, मैं तविक हूँ! चलो रेस करें!"),
        ("hi", "मैं मिर्रा हूँ। उड़ने के लिए तैयार!"),
        ("hi", "बेंडो आ गया। चलो काम की बात करें।"),
        ("hi", "हम हैं रास्को गैंग! हेहेहे!"),
    ]),
    # the spoken exit line of the main menu's exit window
    "exitLine": dict(voice="bendo", prefix="exit", note="bruzzoDialougeOnExit: [0] English, [1] Hindi (played when Hindi audio is on)", lines=[
        ("en", "Leaving already? Come back soon!"),
        ("hi", "अभी से जा रहे हो? जल्दी वापस आना!"),
    ]),
}

ROSTER_VOICES = ["tavik", "mirra", "bendo", "rasko"]
