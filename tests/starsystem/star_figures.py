#!/usr/bin/env python3
# The figures of the golden stars (star_physics_test.cpp) and planets (planet_test.cpp), worked
# out from the star and planet formulas with Python's doubles and the C library's pow, sqrt and
# log10, independently of the program's code. Prints one row per figure, one column per star
# or planet.
import math
import struct

pw = math.pow


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def nine_digits(x):
    """A float table entry as the program reads it back: its "%#.9g" text."""
    return float("%#.9g" % single(x))


# Star-class rows: Temperature, MagAbs, Radius, Mass, WaveLength, Correction2; floats are the
# entries written with a point.
CLASSES = {
    "G2": (5796, nine_digits(4.86307), 1, 1, 530, 1),
    "K5": (4350, nine_digits(7.54018), nine_digits(0.684), nine_digits(0.67), 660,
           nine_digits(0.73)),
    "W5": (20000, 12, nine_digits(0.009), nine_digits(0.67), 60, nine_digits(0.01)),
    "M9": (2510, nine_digits(19.6689), nine_digits(0.092), nine_digits(0.1), 800,
           nine_digits(0.02)),
    "O7": (38000, nine_digits(-5.09703), nine_digits(11.8), 30, 180, nine_digits(16.06)),
}
# Spectral rows: bolometric correction, giant exponent, peak nm (each kept as a Float), lines.
TYPES = {
    "G": (-0.4, 1.665, 500, "Ionized Metals"),
    "K": (-0.8, 1.725, 600, "Neutral Metals"),
    "W": (-4, 1, 10, "Helium"),
    "M": (-2, 1.829, 800, "Molecules"),
    "O": (-4, 0.733, 100, "Ionized Helium"),
}
BANDS = [(0, 380, "Ultraviolet"), (380, 430, "Violet"), (430, 490, "Blue"), (490, 570, "Green"),
         (570, 600, "Yellow"), (600, 640, "Orange"), (640, 780, "RED"), (780, 999, "Infrared")]
ORDER = ["O", "B", "A", "F", "G", "K", "M", "W"]
AU_KM, AU_M = 149597872, 149597863936


def star(kind, subclass, luminance_class, giant, position, factors, age_draw=None):
    """factors: the four random factors of the estimated temperature, the luminance, the
    calculated and the typical radius."""
    temperature, magabs, radius, mass, wavelength, infrared = CLASSES[kind + str(subclass)]
    c0, c1, c2 = (single(nine_digits(v)) for v in TYPES[kind][:3])
    lines = TYPES[kind][3]
    s = {}
    s["SpectralID"] = ORDER.index(kind)
    s["Position"] = position
    s["Distance"] = math.sqrt(sum(v * v for v in position))
    s["AbsoluteMagnitude"] = magabs - giant * pw(float(luminance_class), c1)
    s["BolometricMagnitude"] = s["AbsoluteMagnitude"] + c0
    s["TemperatureCalculated"] = int(2898000.0019073486 / c2)
    s["TemperatureTypical"] = float(temperature)
    s["TemperatureEstimated"] = (s["TemperatureCalculated"] + s["TemperatureTypical"]) / 2 * \
        factors[0]
    s["Luminance"] = pw(10.0, (4.829999923706055 - s["AbsoluteMagnitude"]) / 2.5) * factors[1]
    ratio = s["TemperatureEstimated"] / 5796
    s["RadiusCalculated"] = math.sqrt(s["Luminance"]) / (ratio * ratio) * factors[2]
    s["RadiusTypical"] = radius * factors[3]
    a, b = single(s["RadiusCalculated"]), single(s["RadiusTypical"])
    s["RadiusEstimatedSun"] = b if a <= b else a
    s["RadiusEstimatedKM"] = s["RadiusEstimatedSun"] * 696342
    s["RadiusEstimatedAU"] = s["RadiusEstimatedKM"] / AU_KM
    s["MassCalculated"] = pw(s["Luminance"], 0.2857142984867096)
    s["MassTypical"] = float(mass)
    s["MassEstimated"] = (s["MassCalculated"] + s["MassTypical"]) / 2
    s["Mass"] = s["MassEstimated"] * 1.9889999628067018e30
    s["DensitySun"] = s["MassEstimated"] / s["RadiusEstimatedSun"]
    s["Density"] = s["DensitySun"] * 1.4079999923706055
    s["Infrared"] = float(infrared)
    s["LuminanceWatt"] = 7.125634757717856e-07 * (s["RadiusEstimatedKM"] * 1000) ** 2 * \
        pw(s["TemperatureEstimated"], 4) * s["Infrared"]
    s["PeakRadiation"] = float(wavelength)
    w = single(s["PeakRadiation"])
    s["PeakVisible"] = "-"
    for lo, hi, name in BANDS:
        if lo <= w < hi:
            s["PeakVisible"] = name
    s["Gravity"] = math.sqrt(1.3339999938022373e-10 * s["Mass"] /
                             (s["RadiusEstimatedKM"] * pw(10.0, 9)))
    s["GravityG"] = s["Gravity"] / 9.806650161743164
    s["CorrectedHeatOutput"] = s["LuminanceWatt"] * s["Infrared"]
    s["SpectralLines"] = lines
    s["SurfaceTemperature"] = (s["TemperatureCalculated"] + s["TemperatureTypical"]) / 2
    s["MegaWattPerSquareMeter"] = 5.670000076293945e-07 * pw(s["SurfaceTemperature"], 4) / \
        pw(10.0, 7)
    s["Radius"] = s["RadiusEstimatedKM"]
    s["StarSurface"] = 12.566370614359172 * (s["Radius"] * 1000) ** 2
    s["Lifetime"] = pw(10.0, 10) * pw(s["MassEstimated"], -2.5)
    rc, rt = s["RadiusCalculated"], s["RadiusTypical"]
    x = rc / 2 / rt if rc <= rt else 1 - rt / 2 / rc
    if x * s["Lifetime"] <= pw(10.0, 10):
        assert age_draw is None
        s["Age"] = x * s["Lifetime"] * (18.360000610351562 * luminance_class / 100)
    else:
        s["Age"] = pw(10.0, 10) * age_draw
    s["Death"] = s["Lifetime"] - s["Age"]
    s["LifetimePassed"] = s["Age"] / s["Lifetime"] * 100
    s["Metallicity"] = math.log10(s["Age"] / (s["Lifetime"] / 2.011197328567505))
    s["MetallicitySuitable"] = int(s["Metallicity"] > -0.5)
    m = s["MassEstimated"]
    s["Fate"] = ("White Dwarf" if 0 <= m < 8 else "Pulsar" if 8 <= m < 15 else
                 "Neutron Star" if 15 <= m < 25 else "BLACK Hole" if m >= 25 else "")
    s["StarOldEnough"] = int(s["Lifetime"] > pw(10.0, 9) and s["Age"] > pw(10.0, 9))
    s["EscapeVelocity1AU"] = math.sqrt(1.3339999938022373e-10 * s["Mass"] /
                                       (1 * AU_KM * pw(10.0, 9)))
    s["SpectrumSuitable"] = int(s["PeakVisible"] != "Ultraviolet")
    f = 0.10000000149011612 if kind == "W" else 1
    for edge, kelvin in (("HZMin", 299.29998779296875), ("HZOpt", 249.29998779296875),
                         ("HZMax", 199.29998779296875)):
        s[edge + "AverageTemperature"] = kelvin
        s[edge + "SurfaceEnergy"] = pw(kelvin, 4) * 5.670399971791085e-08
        s[edge + "SurfaceEnergyCorrected"] = s[edge + "SurfaceEnergy"] / 0.6299999877810478
        s[edge + "SolarConstant"] = s[edge + "SurfaceEnergyCorrected"] * 4
        s[edge + "MinimumPlanetDistanceAU"] = math.sqrt(
            0.25 * s["LuminanceWatt"] / math.pi / s[edge + "SolarConstant"]) / AU_M * f
        s[edge + "MinimumPlanetDistanceKM"] = \
            s[edge + "MinimumPlanetDistanceAU"] * AU_KM / pw(10.0, 7) * f
    r = s["RadiusEstimatedSun"]
    s["MinimumPlanetDistance"] = ((5 * r) ** 2 / 2 if kind == "W" else math.sqrt(r / 2)) * f
    return s


# The golden stars: type, subclass, luminosity class, giant flag, position, random factors and
# the age draw where the age takes one.
STARS = [
    ("G", 2, 5, 0, (300, -400, 1200), (1, 1, 1, 1)),
    ("K", 5, 3, 1, (1000, 2000, -2000), (1.2, 0.95, 1.05, 0.92)),
    ("W", 5, 5, 0, (-3, 4, 12), (0.8, 1.05, 0.95, 1.0)),
    ("M", 9, 5, 0, (0.5, 0, 0), (0.75, 1.08, 0.9, 1.02), 0.8),
    ("O", 7, 1, 1, (-4999, -4999, -4999), (1.25, 0.92, 1.1, 0.9)),
]

# The sun-like star, for the planets.
SUN = star(*STARS[0])
MASS_CALCULATED = SUN["MassCalculated"]
STAR_MASS = SUN["Mass"]
HEAT_OUTPUT = SUN["CorrectedHeatOutput"]
FLUX = SUN["MegaWattPerSquareMeter"]
STAR_SURFACE = SUN["StarSurface"]
AGE = SUN["Age"]
METALLICITY = SUN["Metallicity"]
ZONE_INNER = SUN["HZMinMinimumPlanetDistanceAU"]
ZONE_OUTER = SUN["HZMaxMinimumPlanetDistanceAU"]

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



def table(rows):
    for name in rows[0]:
        print("%-32s %s" % (name, ", ".join(repr(r[name]) for r in rows)))


if __name__ == "__main__":
    print("# stars: " + ", ".join("%s%d" % s[:2] for s in STARS))
    table([star(*s) for s in STARS])
    print("# planets of the %s%d star" % STARS[0][:2])
    table([planet(i, *d) for i, d in enumerate(DRAWS, 1)])
