#!/usr/bin/env python3
"""Writes the Pass mode's result panels and challenge levels under assets/: the record run's,
the best score's and the challenge level's claim panels (UIPrefab/PassModeUI/), the challenge list
widget (Widgets/PMChallengeLvList) with its row (UIPrefab/PassModeUI/PMChallengeLvItem), and the
challenge table "Data/PMChallengeLvs". The output is the same on every run:
python3 scripts/gen_pass_panels.py
"""
import json
from pathlib import Path

from gen_home_panels import blocker, image, label, node, panel, write
from gen_road_panels import bar_image, claim_panel, claim_rewards, level_list, level_row

FOLDER = "UIPrefab/PassModeUI"
DATA = Path(__file__).resolve().parent.parent / "assets" / "Data"

# Challenge levels: the distance grows 60 m a level from 300 m; the time limit gives the car about
# 24 m a second plus 4 s. Every fifth level from the third lays no fuel pickups, so it stays short
# enough for one tank (25 s).
CHALLENGE_LEVELS = 40
# The panels' body stays below the coin bar the run controller shows above them.
ROOT = ((900, 1400), (0, -60))


def challenge_levels():
    rows = []
    for lv in range(1, CHALLENGE_LEVELS + 1):
        fuel = 0 if lv % 5 == 3 else 1
        distance = 300 + 60 * (lv - 1)
        if not fuel:
            distance = min(distance, 480)
        rows.append({"Lv": lv, "Distance_m": float(distance), "LimitedTime_s": float(round(distance / 24 + 4)),
                     "Fuel_enable": fuel})
    return {"Lvs": rows}


def score_panel(tag="UIPMScoreRecord"):
    # The best score beaten: the cup lights once the bar is full; the old and the new score below.
    cup_info = node("CupInfo", (800, 360), (0, 280), children=[
        node("CupOff", (200, 200), (0, 80), [image("#6B7280", ray=False, sprite="UISprites/Common/Star_Empty")]),
        node("CupOn", (200, 200), (0, 80), [image("#FFD54A", ray=False, sprite="UISprites/Common/Star")],
             active=False),
        bar_image("ScoreImgBar", (600, 30), (0, -60)),
        label("Score_1", "0", (260, 60), (-200, -120), 40),
        label("Score_2", "0", (260, 60), (200, -120), 40),
    ])
    rewards, reward_paths = claim_rewards()
    kids = [cup_info] + rewards + [label("Title", "New best score!", (800, 120), (0, 620), 72)]
    analysis = ["Root", "Root/CupInfo", "Root/CupInfo/ScoreImgBarTrack/ScoreImgBar", "Root/CupInfo/CupOff",
                "Root/CupInfo/CupOn", "Root/CupInfo/Score_1", "Root/CupInfo/Score_2"] + reward_paths
    root = node("Root", ROOT[0], ROOT[1], [image("#2B3A55", ray=True, sprite="UISprites/Common/Panel_Dark")], kids)
    write(FOLDER, tag, panel(tag, [root, blocker("UIMask")], analysis, "#000000C0"))


def main():
    claim_panel("UIPMDistanceRecord", "DistanceImgBar", "Distance_", False, folder=FOLDER, root=ROOT)
    score_panel()
    claim_panel("UIPMChallengePlayFinish", "PImgBar", "P_", True, folder=FOLDER, title="You Won!", root=ROOT)
    level_row("PMChallengeLvItem", FOLDER)
    level_list("PMChallengeLvContent", FOLDER + "/PMChallengeLvItem", "PMChallengeLvList")
    (DATA / "PMChallengeLvs.json").write_text(json.dumps(challenge_levels(), indent=2) + "\n")
    print("wrote 3 Pass result panels, the challenge list and its row, %d challenge levels" % CHALLENGE_LEVELS)


if __name__ == "__main__":
    main()
