#!/usr/bin/env python3
"""Writes the reward tables of the gem bonus road ("Data/GemBonus") and the daily calendar
("Data/DailyRewards") under assets/Data/. docs/economy.md explains the numbers.

    scripts/reward_tables.py
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import asset_json  # noqa: E402

DATA = Path(__file__).resolve().parent.parent / "assets" / "Data"

# The bonus road: free steps need a running total of stars (a level pays up to 3), every fourth step
# is bought. Star totals follow about 34 levels in the road's three open days; the bought steps give
# more gems per unit of money than the gem shop's rows (80 for 0.99, 500 for 4.99, 1200 for 9.99).
FREE = [(10, 3), (15, 8), (20, 15), (25, 24), (30, 35), (40, 48), (50, 63), (60, 80), (100, 100)]
BOUGHT = [(250, "gembonus_1.99", "1.99"), (700, "gembonus_4.99", "4.99"), (1600, "gembonus_9.99", "9.99")]

# The calendar: 28 days of gems rising week by week, with a car colour at the end of each week; a
# colour needs a merged car of its level, so the weeks ask for levels a steady player reaches by then.
WEEK_GEMS = [[5, 5, 8, 8, 10, 10], [8, 8, 10, 10, 12, 12], [10, 10, 12, 12, 15, 15], [12, 12, 15, 15, 20, 20]]
WEEK_CAR_LEVEL = [4, 6, 8, 10]


def gem_bonus():
    infos, free, bought = [], list(FREE), list(BOUGHT)
    step = 1
    while free or bought:
        if step % 4 == 3 and bought:
            gems, sku, price = bought.pop(0)
            infos.append({"ID": step, "Bonus": gems, "SKU": sku, "Price": price, "Stars": 0})
        else:
            gems, stars = free.pop(0)
            infos.append({"ID": step, "Bonus": gems, "SKU": "", "Price": "", "Stars": stars})
        step += 1
    return {"Infos": infos}


def daily_rewards():
    rewards, day = [], 1
    for week, gems in enumerate(WEEK_GEMS):
        for n in gems:
            rewards.append({"Day": day, "RewardType": "Gems", "RewardNum": n, "CarSkin_Lv": 0})
            day += 1
        rewards.append({"Day": day, "RewardType": "CarSkin", "RewardNum": 0, "CarSkin_Lv": WEEK_CAR_LEVEL[week]})
        day += 1
    return {"Rewards": rewards}


def write(name, value):
    (DATA / (name + ".json")).write_text(asset_json.dumps(value) + "\n")


if __name__ == "__main__":
    write("GemBonus", gem_bonus())
    write("DailyRewards", daily_rewards())
