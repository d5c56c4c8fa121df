#!/usr/bin/env python3
"""Writes the templates of the app's shell panels: settings, language, nickname, exit prompt,
no-network blocker, rate prompt and the two privacy panels (assets/UIPrefab/ and
assets/NewUIPrefab/). Each is a dimmed full-screen panel with a card "Root" holding the named
children its class binds; words the player reads carry a LanguageSetting, so they follow the
chosen language. Run it again after changing a layout here."""
from gen_home_panels import fit_fields, image, marker, node, panel, write

CARD = "UISprites/Common/Panel"
SHADE = "#000000B0"


def sprite_image(sprite, color="#FFFFFF", ray=True):
    return image(color, ray, sprite=sprite)


def words(value, size=48, color="#FFFFFF", translated=True):
    """A label; translated ones look their text up by its English words."""
    comps = [{"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": 4, "raycastTarget": False,
                                         "color": color, **fit_fields(size)}}]
    if translated:
        comps.append({"type": "LanguageSetting", "fields": {"EnglishStr": value}})
    return comps


def label(name, value, size=(600, 90), pos=(0, 0), font=48, color="#FFFFFF", translated=True):
    return node(name, size, pos, words(value, font, color, translated))


def button(name, value, size=(420, 130), pos=(0, 0), sprite="Button_Blue", font=48, children=None,
           translated=True):
    kids = [label("Label", value, size, font=font, translated=translated)] + (children or [])
    return node(name, size, pos, [sprite_image("UISprites/Common/" + sprite)], kids)


def close_button(pos):
    return button("Close", "X", (110, 110), pos, "Button_Red", 56, translated=False)


def card(size, children, pos=(0, 0)):
    return node("Root", size, pos, [sprite_image(CARD, "#2B3A55")], children)


def shell(folder, tag, root, analysis, extra=None):
    write(folder, tag, panel(tag, [root] + (extra or []), analysis, SHADE))


def switch(name, value, pos):
    # The button shows its "On" child exactly while the switch is on.
    return node(name, (640, 140), pos, [sprite_image("UISprites/Common/Button_Blue")], [
        label("Label", value, (380, 100), (-110, 0)),
        node("Off", (170, 90), (210, 0), [image("#555E6E", ray=False)], [label("Text", "OFF", (170, 90), font=40)]),
        node("On", (170, 90), (210, 0), [image("#2FA84F", ray=False)], [label("Text", "ON", (170, 90), font=40)],
             active=False),
    ])


def ui_setting():
    root = card((820, 960), [
        label("Title", "Settings", (560, 120), (0, 370), 72),
        close_button((360, 430)),
        switch("Music", "Music", (0, 170)),
        switch("Sound", "Sound", (0, -10)),
        button("RateUs", "Rate Us", (640, 140), (0, -250), "Button_Green"),
    ])
    shell("UIPrefab", "UISetting", root, ["Root", "Root/Close", "Root/Music", "Root/Sound", "Root/RateUs"])


def choice(name, value, pos, translated=False):
    # "Selected" shows on the chosen language, "Release" on the others.
    return node(name, (560, 130), pos, [image("#00000000")], [
        node("Release", (560, 130), (0, 0), [sprite_image("UISprites/Common/Button_Gray", ray=False)]),
        node("Selected", (560, 130), (0, 0), [sprite_image("UISprites/Common/Button_Yellow", ray=False)],
             active=False),
        label("Label", value, (520, 110), font=48, translated=translated),
    ])


def ui_language():
    root = card((760, 1000), [
        label("Title", "Language", (620, 120), (0, 390), 68),
        close_button((330, 450)),
        choice("DefaultBtn", "Device language", (0, 200), translated=True),
        choice("Chinese", "简体中文", (0, 40)),
        choice("English", "English", (0, -120)),
        choice("Spanish", "Español", (0, -280)),
    ])
    shell("UIPrefab", "UILanguage", root, ["Root", "Root/Close", "Root/DefaultBtn", "Root/Chinese", "Root/English",
                                           "Root/Spanish"])


def ui_nickname():
    field = node("SetNickname", (640, 130), (0, 90), [
        image("#FFFFFF"),
        {"type": "InputField", "fields": {"characterLimit": 32, "textComponent": "Root/SetNickname/Text",
                                          "placeholder": "Root/SetNickname/Placeholder"}}], [
        node("Text", (600, 110), (0, 0), words("", 52, "#202020", translated=False)),
        label("Placeholder", "Your nickname", (600, 110), font=48, color="#20202080"),
    ])
    root = card((800, 800), [
        label("Title", "Nickname", (640, 120), (0, 300), 68),
        close_button((350, 350)),
        field,
        label("NormalTextTip", "Up to 10 characters", (700, 80), (0, -40), 40, "#C8D2E0"),
        label("LimitedTextTip", "Too long: 10 characters at most", (700, 80), (0, -40), 40, "#FF7070"),
        button("OKBtn", "OK", (360, 130), (0, -230), "Button_Green"),
    ])
    shell("UIPrefab", "UINickname", root, ["Root", "Root/Close", "Root/SetNickname", "Root/NormalTextTip",
                                           "Root/LimitedTextTip", "Root/OKBtn"])


def ui_exit_game():
    root = card((800, 700), [
        label("Title", "Quit the game?", (700, 140), (0, 200), 64),
        close_button((350, 300)),
        button("MaybeLater", "Keep playing", (560, 130), (0, -20), "Button_Green"),
        button("QuitGame", "Quit", (560, 130), (0, -190), "Button_Red"),
    ])
    shell("UIPrefab", "UIExitGame", root, ["Root", "Root/Close", "Root/MaybeLater", "Root/QuitGame"])


def ui_no_network():
    root = card((820, 520), [
        label("Title", "No network", (700, 120), (0, 130), 68),
        label("Text", "Connect to the internet to go on playing.", (740, 200), (0, -60), 44),
    ])
    # No buttons: it hides itself once the network is back.
    shell("UIPrefab", "UINoNetwork", root, ["Root"])


def stars(n, size=80):
    return [node("Star_%d" % i, (size, size), ((i - (n - 1) / 2) * (size + 10), 0),
                 [sprite_image("UISprites/Common/Star", ray=False)]) for i in range(n)]


def ui_rate():
    click_root = node("ClickRoot", (800, 700), (0, 0), children=[
        label("Title", "Enjoying the game?", (700, 120), (0, 230), 60),
        node("HighStarBtn", (620, 150), (0, 40), [sprite_image("UISprites/Common/Button_Yellow")], stars(5)),
        button("LowStarBtn", "Could be better", (620, 130), (0, -130), "Button_Gray"),
        button("MaybeLater", "Maybe later", (440, 110), (0, -280), "Button_Blue", 44),
    ])
    finish_root = node("FinishRoot", (800, 700), (0, 0), children=[
        label("Title", "Thank you!", (700, 140), (0, 80), 72),
        label("Text", "Thanks for your rating.", (700, 100), (0, -60), 44),
    ], active=False)
    root = card((820, 760), [close_button((360, 330)), click_root, finish_root])
    shell("UIPrefab", "UIRate", root, ["Root", "Root/ClickRoot", "Root/FinishRoot", "Root/Close",
                                       "Root/ClickRoot/LowStarBtn", "Root/ClickRoot/HighStarBtn",
                                       "Root/ClickRoot/MaybeLater"])


def privacy_panel(folder, tag, text, link, link_label, answer, answer_label):
    # Both privacy panels: a few words, the policy's page, and the answer that closes the panel.
    root = card((820, 760), [
        label("Title", "Privacy", (700, 120), (0, 280), 68),
        label("Text", text, (740, 220), (0, 90), 44),
        button(link, link_label, (520, 110), (0, -90), "Button_Blue", 44),
        button(answer, answer_label, (520, 130), (0, -250), "Button_Green"),
    ])
    shell(folder, tag, root, ["Root", "Root/" + link, "Root/" + answer])


def ui_private_tip():
    privacy_panel("UIPrefab", "UIPrivateTip", "We care about your privacy. Read how the game uses your data.",
                  "PrivateLink", "Privacy Policy", "Continue", "Continue")


def ui_game_privacy():
    privacy_panel("NewUIPrefab", "UIGamePrivacy", "By playing you agree to our privacy policy.", "MoreBtn",
                  "Learn more", "OkBtn", "OK")


if __name__ == "__main__":
    ui_setting()
    ui_language()
    ui_nickname()
    ui_exit_game()
    ui_no_network()
    ui_rate()
    ui_private_tip()
    ui_game_privacy()
