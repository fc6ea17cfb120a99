#!/usr/bin/env python3
"""Writes the built-in chart history of loopback mode (resources/Charts/sample.json).

About three weeks of room temperature in the controller's history reply format: samples 15 to 45
minutes apart (irregular), a daily cycle between about 19 and 24 degrees Celsius with a little noise,
values in hundredths of a kelvin. Seeded, so the file only changes when this script does.

    tools/charts/make_sample_series.py > resources/Charts/sample.json
"""
import datetime
import json
import math
import random
import sys

SEED = 19
START = datetime.datetime(2024, 3, 4, 0, 0, 0, tzinfo=datetime.timezone.utc)
SPAN = datetime.timedelta(days=21)


def main():
    rng = random.Random(SEED)
    values = []
    t = START
    while t < START + SPAN:
        hours = (t - START).total_seconds() / 3600.0
        # Coolest around 04:00, warmest around 16:00.
        celsius = 21.5 - 2.3 * math.cos(2.0 * math.pi * (hours - 4.0) / 24.0) + rng.uniform(-0.2, 0.2)
        avg = int(round((celsius + 273.15) * 100))
        values.append({
            "timeStamp": t.strftime("%Y-%m-%dT%H:%M:%SZ"),
            "value": {"avg": avg, "min": avg - rng.randint(0, 15), "max": avg + rng.randint(0, 15)},
        })
        t += datetime.timedelta(seconds=rng.randint(15 * 60, 45 * 60))
    json.dump({"values": values}, sys.stdout, separators=(",", ":"))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
