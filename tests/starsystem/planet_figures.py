#!/usr/bin/env python3
# The figures of GoldenPlanetsOfASunLikeStar (planet_test.cpp), worked out from the planet
# formulas with Python's doubles and the C library's pow, sqrt and log10, independently of the
# program's code. Prints one row per figure: its value for planets 1, 2 and 3.
import math
import struct

pw = math.pow


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def nine_digits(x):
    """A float table entry as the program reads it back: its "%#.9g" text."""
    return float("%#.9g" % single(x))


# The sun-like star: G2 V, every random factor 1 (worked out in star_physics_test.cpp).
LUMINANCE = pw(10.0, (4.829999923706055 - 4.86307001) / 2.5)
RADIUS_CALCULATED = math.sqrt(LUMINANCE)
MASS_CALCULATED = pw(LUMINANCE, 0.2857142984867096)
MASS_ESTIMATED = (MASS_CALCULATED + 1.0) / 2
STAR_MASS = MASS_ESTIMATED * 1.9889999628067018e30
RADIUS_KM = 1.0 * 696342
LUMINANCE_WATT = 7.125634757717856e-07 * (RADIUS_KM * 1000) ** 2 * pw(5796.0, 4) * 1.0
HEAT_OUTPUT = LUMINANCE_WATT * 1.0
FLUX = 5.670000076293945e-07 * pw(5796.0, 4) / pw(10.0, 7)
STAR_SURFACE = 12.566370614359172 * (RADIUS_KM * 1000) ** 2
LIFETIME = pw(10.0, 10) * pw(MASS_ESTIMATED, -2.5)
AGE = RADIUS_CALCULATED / 2 / 1.0 * LIFETIME * (18.360000610351562 * 5 / 100)
METALLICITY = math.log10(AGE / (LIFETIME / 2.011197328567505))


def zone_edge(kelvin):
    constant = pw(kelvin, 4) * 5.670399971791085e-08 / 0.6299999877810478 * 4
    return math.sqrt(0.25 * LUMINANCE_WATT / math.pi / constant) / 149597863936


ZONE_INNER, ZONE_OUTER = zone_edge(299.29998779296875), zone_edge(199.29998779296875)

G = 6.669999969011187e-11
FOUR_PI = 12.566370614359172
KELVIN = 273.29998779296875
SIGMA = 5.670399971791085e-08

SIZES = [(0, 5000, "Dwarf"), (5000, 8000, "Rock"), (8000, 12000, "Super Earth"),
         (12000, 20000, "Gas"), (20000, 80000, "Gas Giant"), (80000, 1000000, "Brown Dwarf")]
TEMPERATURES = [(-274, -125, "Very Cold"), (-125, -75, "Frozen"), (-75, -25, "Cold"),
                (-25, 25, "Temperate"), (25, 75, "Arid"), (75, 500, "Hot"),
                (500, 9999, "Very Hot")]
ATMOSPHERES = [(nine_digits(a), nine_digits(b), n) for a, b, n in [
    (0, 1, "Hydrogen"), (1, 1.4, "Helium"), (1.4, 1.8, "Methane"), (1.8, 2.5, "Ammonia"),
    (2.5, 3.5, "Carbon Monoxide"), (3.5, 4.5, "Nitrogen"), (4.5, 5.5, "Oxygen"),
    (5, 5.5, "Carbon Dioxide"), (5.5, 6, "Nitrogen Dioxide"), (6, 9.99, "Sulphur Dioxide")]]
HYDROSPHERES = [(a, nine_digits(b), n) for a, b, n in [
    (-300, -260, "Hydrogen"), (-260, -220, "Helium"), (-220, -180, "Nitrogen"),
    (-180, -150, "Methanol"), (-150, -100, "Ethanol"), (-100, -60, "Ammonia"),
    (-60, 60, "Water"), (60, 150, "Hydrogen Chloride"), (150, 250, "Nitrogen Dioxide"),
    (250, 100000, "None")]]
LITHOSPHERES = [(0, 10, "Lithium"), (10, 12, "Magnesium"), (12, 13, "Aluminium"),
                (13, 22, "Titanium"), (22, 24, "Chromium"), (24, 26, "Iron"),
                (26, 27, "Cobalt"), (27, 28, "Nickel"), (28, 29, "Copper"), (29, 30, "Zinc"),
                (30, 42, "Molybdenum"), (42, 47, "Silver"), (47, 50, "Tin"),
                (50, 51, "Antimony"), (51, 61, "Promethium"), (61, 74, "Tungsten"),
                (74, 78, "Platinum"), (78, 79, "Gold"), (79, 80, "Mercury"), (80, 82, "Lead"),
                (82, 90, "Uranium"), (90, 93, "Plutonium"), (93, 95, "Quessium"),
                (95, 100, "Tarvenum"), (100, 1000, "None")]
WEATHERS = [(0, 10, "None"), (10, 40, "Calm"), (40, 80, "Moderate"), (80, 120, "Dynamic"),
            (120, 250, "Violent"), (250, 10000, "Inferno")]
# The categories these planets reach.
CATEGORIES = {"Very Hot Rock": "Molten", "Very Hot Brown Dwarf": "Brown Dwarf",
              "Temperate Rock": "Earthlike"}
WEIGHTS = [10, 10, 10, 5, 25, 8, 15, 8, 5, 24, 10]


def band(rows, value):
    """(row, name, upper bound) of the last row whose band holds the value, or None."""
    found = None
    for r, (lo, hi, name) in enumerate(rows):
        if lo <= value < hi:
            found = (r, name, float(hi))
    return found


def similarity(x, x0, w):
    base = 1 - abs((x - x0) / (x + x0))
    return pw(base, w) if base >= 0 else math.nan


def planet(i, mass_factor, exponent, albedo, night, day, resources):
    p = {}
    p["DistanceAU"] = (0.4000000059604645 + 0.30000001192092896 * pw(2.0, i - 0.75)) * \
        MASS_CALCULATED
    p["DistanceKM"] = p["DistanceAU"] * 149597872 / pw(10.0, 6)
    p["Mass"] = pw(10.0, exponent) * (mass_factor + 1)
    p["Density"] = abs(math.log10(p["Mass"] / pw(10.0, 30))) / 1.25
    p["Volume"] = p["Mass"] * 1000 / p["Density"]
    p["Radius"] = pw(math.sqrt(3 * p["Volume"] / FOUR_PI), 0.3333333432674408) / 4
    p["EscapeVelocity"] = math.sqrt(G * p["Mass"] / (p["Radius"] * 1000)) / 1000
    p["OrbitalSpeed"] = math.sqrt(G * (STAR_MASS + p["Mass"]) /
                                  (p["DistanceKM"] * 999999986991104))
    p["TidallyLockedTime"] = 6 * pw(p["DistanceKM"] * pw(10.0, 9), 6) * p["Radius"] * 1000 * \
        (3 * pw(10.0, 10)) / (p["Mass"] * (STAR_MASS * STAR_MASS)) * pw(10.0, 10)
    locked = p["TidallyLocked"] = 0 if p["TidallyLockedTime"] > AGE else 1
    p["SurfaceGravity"] = G * (p["Mass"] / 1.9889999628067018e30) * 1.9889999628067018e30 / \
        (p["Radius"] * 1000) ** 2 / 9.806650161743164
    p["AtmoPressure"] = math.sqrt(p["SurfaceGravity"]) * pw(math.sqrt(p["Density"]), 0.5)
    p["SidericDays"] = p["DistanceAU"] * 365.25 + math.sqrt(p["DistanceAU"]) * float(i * i) * \
        (1.0 / i)
    p["SidericYears"] = p["SidericDays"] / 365.25
    p["Rotationspeed"] = 0.0 if locked else math.log10(p["SidericDays"]) / p["SidericYears"]
    p["AlbedoAlpha"] = albedo / 1.5
    p["AlbedoBeta"] = p["AlbedoAlpha"] / 2
    p["AlbedoTotal"] = p["AlbedoAlpha"] + p["AlbedoBeta"]
    p["SolarConstant"] = HEAT_OUTPUT / (FOUR_PI * (p["DistanceKM"] * pw(10.0, 9)) ** 2)
    p["SolarCorrectedConstant"] = p["SolarConstant"] / 4
    p["SurfaceEnergy"] = FLUX * pw(10.0, 6) * STAR_SURFACE / \
        (FOUR_PI * (p["DistanceAU"] * 149597863936) ** 2)
    p["ElementMass"] = math.sqrt(p["Density"] * 25) * p["Density"]
    _, p["Atmosphere"], p["MaximumAtmosphereMass"] = band(ATMOSPHERES, p["Density"])
    _, p["Lithosphere"], p["MaximumLithosphereMass"] = band(LITHOSPHERES, p["ElementMass"])
    p["SizeID"], p["SizeCategory"], _ = band(SIZES, p["Radius"])
    kept = 1 - p["AlbedoTotal"]
    warming = math.sqrt(p["SurfaceEnergy"] * kept) * (11 - i) / 2 * (1 + locked * kept)
    if p["SizeCategory"] == "Brown Dwarf":
        warming = warming + math.sqrt(math.sqrt(p["Radius"]) * p["Mass"] / pw(10.0, 27))
    p["GreenHouseEffect"] = warming
    p["TemperatureKelvin"] = pw(p["SurfaceEnergy"] / 4 / SIGMA, 0.25)
    p["TemperatureCelsius"] = p["TemperatureKelvin"] - KELVIN
    p["TemperatureMin"] = p["TemperatureKelvin"] * night * (locked + 1)
    p["TemperatureMax"] = p["TemperatureKelvin"] * day * (locked + 1)
    p["TemperatureMinCorrected"] = p["TemperatureMin"] + p["GreenHouseEffect"] - KELVIN
    p["TemperatureMaxCorrected"] = p["TemperatureMax"] + p["GreenHouseEffect"] - KELVIN
    p["Temperature"] = (p["TemperatureMinCorrected"] + p["TemperatureMaxCorrected"]) / 2
    p["TemperatureDifference"] = (p["TemperatureMaxCorrected"] -
                                  p["TemperatureMinCorrected"]) / 2 * (locked + 1)
    _, p["Hydrosphere"], p["MaximumHydrosphereMass"] = band(HYDROSPHERES, p["Temperature"])
    speed = math.sqrt(G * p["Mass"] / (p["Radius"] * 1000)) / 1000
    p["ESIRadius"] = similarity(p["Radius"], 6378, 0.5699999928474426)
    p["ESIDensity"] = similarity(p["Density"], 5.514999866485596, 1.0700000524520874)
    p["ESITemperature"] = similarity(p["Temperature"], 15, 5.579999923706055)
    p["ESICosmicSpeed"] = similarity(speed, 7.909788131713867, 0.699999988079071)
    p["ESIInterior"] = math.sqrt(p["ESIRadius"] * p["ESIDensity"])
    p["ESISurface"] = math.sqrt(p["ESITemperature"] * p["ESICosmicSpeed"])
    esi = math.sqrt(p["ESIInterior"] * p["ESISurface"])
    p["ESI"] = 0.0 if math.isnan(esi) else esi
    row, p["TemperatureCategory"], _ = band(TEMPERATURES, p["Temperature"])
    p["TempID"] = 6 - row
    p["Weather"] = band(WEATHERS, p["TemperatureDifference"])[1]
    p["Category"] = CATEGORIES.get(p["TemperatureCategory"] + " " + p["SizeCategory"], "None")
    p["Resources"] = min(1.0, resources * math.sqrt(p["Density"] / i) / 2.5)

    c = [0] * 11
    c[0] = (p["DistanceAU"] >= ZONE_INNER) + (-1 if p["DistanceAU"] > ZONE_OUTER else 1)
    p["InsideHabitableZone"] = c[0] * WEIGHTS[0]
    c[1] = 1 if p["TemperatureCategory"] in ("Arid", "Temperate", "Cold") else -1
    c[2] = 1 if p["SizeCategory"] in ("Dwarf", "Rock", "Super Earth") else -1
    c[3] = p["TidallyLockedTime"] >= AGE
    c[4] = 1 + 1 + (METALLICITY > -0.5) > 0  # old enough, spectrum and metallicity
    c[5] = 2.5 <= p["Density"] <= 7
    c[6] = 0.5 <= p["SurfaceGravity"] <= 5
    c[7] = 0.125 <= p["AtmoPressure"] <= 2
    c[8] = 0.25 <= p["Rotationspeed"] <= 2.25
    c[9] = -50 <= p["Temperature"] <= 50
    c[10] = 6000 <= p["Radius"] <= 12000
    score = sum(int(n) * w for n, w in zip(c, WEIGHTS)) - sum(WEIGHTS[:3])
    p["EvaluationScore"] = float(min(100, max(0, score)))
    return p


DRAWS = [(4, 24, 0.3, 0.8, 1.2, 0.5), (8, 29, 0.6, 0.75, 1.25, 0.9),
         (5.5, 24, 0.15, 0.85, 1.25, 0.5)]

if __name__ == "__main__":
    planets = [planet(i, *d) for i, d in enumerate(DRAWS, 1)]
    for name in planets[0]:
        print("%-24s %s" % (name, ", ".join(repr(p[name]) for p in planets)))
