#!/usr/bin/env python3
"""Writes the park economy's tables under assets/Data/ and, with --simulate, plays the add-car
economy to show when each car level is first reached. docs/economy.md explains the numbers.

    scripts/park_tables.py             # write the tables
    scripts/park_tables.py --simulate  # also print the pacing of eight simulated players
"""
import json
import math
import random
import statistics
import sys
from pathlib import Path

DATA = Path(__file__).resolve().parent.parent / "assets" / "Data"

# Car models, one per level; colour 1 is the base car, colours 2-4 its variants.
MODELS = ["Morva", "Pipkin", "Sprocket", "Tansy", "Bramble", "Lumen", "Quillon", "Halvard", "Ostrel",
          "Marlow", "Vireo", "Corran", "Tessel", "Drummond", "Zephyrine", "Aurelo", "Solenne"]
COLOURS = ["", "_Ruby", "_Teal", "_Gold"]

# Add-car rows: (level most bought cars have, coins per car, purchases to the next row; -1 = last).
ADD_CAR = [(1, 200, 5), (1, 250, 5), (2, 350, 6), (2, 450, 6), (3, 550, 7), (4, 700, 7),
           (4, 850, 8), (5, 1000, 8), (6, 1200, 8), (6, 1400, 8), (7, 1650, 8), (8, 1900, 8),
           (8, 2200, 8), (9, 2500, 8), (10, 2850, 8), (11, 3200, -1)]
FIRST_ROW_SPREAD = (0.9, 0.1)      # the first row: mostly level 1, now and then a level 2
ROW_SPREAD = (0.6, 0.3, 0.1)       # every other row: its level, one above, two above

# The Monster park: fifteen truck models, colour 1 the "... Preset" truck, and its own add-car ladder
# of fifteen rows (the fifteenth never advances). Its trucks earn no coins while parked, so the
# ladder is paid from the coins of the Monster levels (see docs/economy.md).
MONSTER_MODELS = ["Doggy", "Foxy", "Badger", "Rhino", "Bison", "Boar", "Grizzly", "Moose", "Walrus", "Yak",
                  "Kodiak", "Mammoth", "Behemoth", "Leviathan", "Colossus"]
MONSTER_COLOURS = [" Monster Truck Preset", " Monster Truck Ruby", " Monster Truck Teal", " Monster Truck Gold"]
MONSTER_ADD_CAR = [(1, 300, 4), (1, 400, 5), (2, 550, 5), (2, 700, 6), (3, 900, 6), (4, 1100, 6),
                   (4, 1350, 7), (5, 1600, 7), (6, 1900, 7), (6, 2250, 8), (7, 2600, 8), (8, 3000, 8),
                   (8, 3450, 8), (9, 3900, 8), (10, 4400, -1)]

FUEL_ROWS = 33
BOOST_ROWS = 20
ROAD_LEVELS = 100


def r4(x):
    return round(x, 4)


def merge_info(models=MODELS, colours=COLOURS):
    rows = []
    for lv, model in enumerate(models, start=1):
        row = {"Lv": lv}
        for c, suffix in enumerate(colours, start=1):
            row[f"car_color{c}"] = model + suffix
        rows.append(row)
    return {"mergeInfos": rows}


def add_car_rows(ladder=ADD_CAR):
    rows = []
    for i, (base, cost, times) in enumerate(ladder, start=1):
        rates = [0.0] * 16
        for k, share in enumerate(FIRST_ROW_SPREAD if i == 1 else ROW_SPREAD):
            rates[base - 1 + k] += share
        row = {"Lv_AddCar": i, "Cost": cost, "Upgarde_Times": times}
        for lv, share in enumerate(rates, start=1):
            row[f"rate_lv{lv}"] = share
        rows.append(row)
    return {"Units": rows}


def lv_buff(pass_mode):
    rows = []
    for lv in range(1, len(MODELS) + 1):
        durability = 100 + (10 if pass_mode else 20) * (lv - 1)
        rows.append({"Merge_Lv": lv, "Fuel": r4(0.1 + 0.03 * (lv - 1)), "Durability": float(durability),
                     "Offline": r4(0.01 + 0.005 * (lv - 1))})
    return {"LvBuffs": rows}


def fuel_upgrade():
    rows = []
    for k in range(1, FUEL_ROWS + 1):
        rows.append({"Lv_Fuel": k, "Cost": int(round(300 * 1.12 ** (k - 1) / 50) * 50), "Add_Fuel": 2.5,
                     "Car_Lv_Need": 1 + (k - 1) // 2, "Fuel": r4(20 + 2.5 * (k - 1))})
    return {"Units": rows}


def boost_upgrade():
    rows = []
    for k in range(1, BOOST_ROWS + 1):
        rows.append({"Lv_Booster": k, "Cost": int(round(400 * 1.15 ** (k - 1) / 50) * 50),
                     "Boost_Time": r4(2.0 + 0.25 * (k - 1)), "Max_Car_Level": 1 + (k - 1) * 16 // 19})
    return {"Units": rows}


def finish_reward():
    return {"Units": [{"Car_lv": lv, "Finish_Time": 3 + (lv - 1) // 2} for lv in range(1, len(MODELS) + 1)]}


def road_distance(n):
    return 90 + 12 * min(n - 1, 19) + 9 * min(max(n - 20, 0), 30) + 10 * max(n - 50, 0)


def star_distance():
    rows = []
    for n in range(1, ROAD_LEVELS + 1):
        d = road_distance(n)
        rows.append({"Level": n, "Star_1": d, "Star_2": int(round(d * 1.1)), "Star_3": int(round(d * 1.2))})
    return {"DistanceInfo": rows}


PARK_SLOTS = 33          # slots of the normal park (the Monster park uses the first 18 ids)
FIRST_LOCKED_SLOT = 17   # "cfg_initParkingPlace" 16 leaves slots 17 on locked
# Minutes a locked slot waits once its countdown is started, slot 17 onwards.
LOCKED_SLOT_MINUTES = [5, 10, 15, 20, 30, 40, 60, 90, 120, 150, 180, 240, 300, 360, 480, 600, 720]
EARLY_SLOT_MINUTES = 3   # slots that only start locked when the remote setting opens fewer


def park_unlock_time():
    rows = []
    for slot in range(1, PARK_SLOTS + 1):
        if slot < FIRST_LOCKED_SLOT:
            minutes = EARLY_SLOT_MINUTES
        else:
            minutes = LOCKED_SLOT_MINUTES[slot - FIRST_LOCKED_SLOT]
        rows.append({"ParkId": f"Park_{slot}", "UnlockTime": float(minutes)})
    return {"Infos": rows}


def nice(x):
    """Two significant digits: prices read as round numbers."""
    digits = max(len(str(int(x))) - 2, 0)
    return int(round(x / 10 ** digits) * 10 ** digits)


def cars_price():
    rows = []
    for lv in range(1, len(MODELS) + 1):
        rows.append({"lv": lv,
                     "gems": max(1, int(round(1.5 * 1.32 ** (lv - 1)))),
                     "coins": nice(200 * 1.55 ** (lv - 1)),
                     "devTime": round(0.5 * 1.25 ** (lv - 1), 1)})
    return {"Units": rows}


TABLES = {
    "MergeInfo": merge_info,
    "MergeCarUpgrade": add_car_rows,
    "MonsterMergeInfo": lambda: merge_info(MONSTER_MODELS, MONSTER_COLOURS),
    "Monster_MergeCarUpgrade": lambda: add_car_rows(MONSTER_ADD_CAR),
    "LvsBuff": lambda: lv_buff(False),
    "PMLvsBuff": lambda: lv_buff(True),
    "FuelUpgrade": fuel_upgrade,
    "BoostUpgrade": boost_upgrade,
    "CarRewardOnFinish": finish_reward,
    "LvsStarDistance": star_distance,
    "ParkUnlockTime": park_unlock_time,
    "CarsPrice": cars_price,
}


def write_tables():
    DATA.mkdir(parents=True, exist_ok=True)
    for name, build in TABLES.items():
        (DATA / f"{name}.json").write_text(json.dumps(build(), indent=2) + "\n")


def simulate(seed, minutes=180):
    """One player: parks every car bought, merges every pair at once, drives a level every 3 min
    for 1,000 coins; 16 open slots, one more every 4 min; 60 s cool-down after every 60 cars."""
    rows = add_car_rows()["Units"]
    rnd = random.Random(seed)
    t, coins, cars, best, slots = 0.0, 1000, [1] * 6, 1, 16
    add_lv, times, bought, cool = 1, 0, 0, 0.0
    reached = {1: 0.0}
    dt, next_level, next_slot = 0.5, 180.0, 240.0
    while t < minutes * 60:
        t += dt
        per_payout = math.floor((0.1 * (best - 1) + 1) * 5)       # coins per parked car per 2.5 s
        coins += len(cars) * per_payout * dt / 2.5
        if t >= next_level:
            coins, next_level = coins + 1000, next_level + 180
        if t >= next_slot and slots < 33:
            slots, next_slot = slots + 1, next_slot + 240
        cool -= dt
        row = rows[add_lv - 1]
        while cool <= 0 and coins >= row["Cost"] and len(cars) < slots:
            coins -= row["Cost"]
            draw, total, lv = rnd.random(), 0.0, 1
            for k in range(1, 17):
                total += row[f"rate_lv{k}"]
                if draw <= total:
                    lv = k
                    break
            cars.append(lv)
            bought, times = bought + 1, times + 1
            if row["Upgarde_Times"] != -1 and times >= row["Upgarde_Times"]:
                times, add_lv = 0, add_lv + 1
                row = rows[add_lv - 1]
            if bought % 60 == 0:
                cool = 60
        merged = True
        while merged:
            merged = False
            cars.sort()
            for i in range(len(cars) - 1):
                if cars[i] == cars[i + 1] and cars[i] < len(MODELS):
                    new = cars[i] + 1
                    del cars[i:i + 2]
                    cars.append(new)
                    if new not in reached:
                        reached[new], best = t, new
                        if new >= 16 and slots < 33:
                            slots += 1
                    merged = True
                    break
    return reached


def print_pacing():
    runs = [simulate(seed) for seed in range(1, 9)]
    print("car level  minute first reached (median of 8 players)")
    for lv in range(2, len(MODELS) + 1):
        times = [r[lv] / 60 for r in runs if lv in r]
        if times:
            print(f"{lv:9d}  {statistics.median(times):6.1f}  ({len(times)} of 8)")


if __name__ == "__main__":
    write_tables()
    if "--simulate" in sys.argv:
        print_pacing()
