/*
 * Holds constant tables as one flat run of typed entries and reads them through a single shared
 * cursor, DataPointer. RestoreData puts the cursor on a table's first entry, found by adding up
 * the sizes of the tables before it; each DataRead call then converts the entry there to the type
 * asked for and steps one on. Nothing marks the end of a row or table, so callers must read the
 * columns in order and count them. The conversion rules sit in the EntryTo functions, which also
 * work on an entry fetched by position.
 */
#include "base/built_in_data.h"

#include <array>
#include <numeric>

#include "platform/core/numeric.h"
#include "platform/core/text.h"

namespace {

// Naming the variant's alternative outright fixes the stored type by the helper used. I(14) stays
// an int even in a column whose other rows hold floats; the readers convert, so such a column can
// still be read with one call.
constexpr TDataEntry I(int value) {
    return TDataEntry(std::in_place_type<int>, value);
}
// The value is kept with float precision: 0.1f is stored as about 0.100000001, and later widening
// doesn't bring 0.1 back.
constexpr TDataEntry F(float value) {
    return TDataEntry(std::in_place_type<float>, value);
}
// Keeps a view, not a copy. The table passes string literals, which live as long as the program; a
// view of a temporary string would dangle.
constexpr TDataEntry T(std::string_view value) {
    return TDataEntry(std::in_place_type<std::string_view>, value);
}

// A number written with a decimal point is a float entry, one without an integer entry, except
// where a comment says otherwise.
// clang-format off
constexpr TDataEntry kData[] = {
    // 1: the reference permutation of improved Perlin noise, 0 to 255.
    I(151), I(160), I(137), I(91), I(90), I(15), I(131), I(13), I(201), I(95), I(96), I(53),
    I(194), I(233), I(7), I(225), I(140), I(36), I(103), I(30), I(69), I(142), I(8), I(99),
    I(37), I(240), I(21), I(10), I(23), I(190), I(6), I(148), I(247), I(120), I(234), I(75),
    I(0), I(26), I(197), I(62), I(94), I(252), I(219), I(203), I(117), I(35), I(11), I(32),
    I(57), I(177), I(33), I(88), I(237), I(149), I(56), I(87), I(174), I(20), I(125), I(136),
    I(171), I(168), I(68), I(175), I(74), I(165), I(71), I(134), I(139), I(48), I(27), I(166),
    I(77), I(146), I(158), I(231), I(83), I(111), I(229), I(122), I(60), I(211), I(133), I(230),
    I(220), I(105), I(92), I(41), I(55), I(46), I(245), I(40), I(244), I(102), I(143), I(54),
    I(65), I(25), I(63), I(161), I(1), I(216), I(80), I(73), I(209), I(76), I(132), I(187),
    I(208), I(89), I(18), I(169), I(200), I(196), I(135), I(130), I(116), I(188), I(159), I(86),
    I(164), I(100), I(109), I(198), I(173), I(186), I(3), I(64), I(52), I(217), I(226), I(250),
    I(124), I(123), I(5), I(202), I(38), I(147), I(118), I(126), I(255), I(82), I(85), I(212),
    I(207), I(206), I(59), I(227), I(47), I(16), I(58), I(17), I(182), I(189), I(28), I(42),
    I(223), I(183), I(170), I(213), I(119), I(248), I(152), I(2), I(44), I(154), I(163), I(70),
    I(221), I(153), I(101), I(155), I(167), I(43), I(172), I(9), I(129), I(22), I(39), I(253),
    I(19), I(98), I(108), I(110), I(79), I(113), I(224), I(232), I(178), I(185), I(112), I(104),
    I(218), I(246), I(97), I(228), I(251), I(34), I(242), I(193), I(238), I(210), I(144), I(12),
    I(191), I(179), I(162), I(241), I(81), I(51), I(145), I(235), I(249), I(14), I(239), I(107),
    I(49), I(192), I(214), I(31), I(181), I(199), I(106), I(157), I(184), I(84), I(204), I(176),
    I(115), I(121), I(50), I(45), I(127), I(4), I(150), I(254), I(138), I(236), I(205), I(93),
    I(222), I(114), I(67), I(29), I(24), I(72), I(243), I(141), I(128), I(195), I(78), I(66),
    I(215), I(61), I(156), I(180),
    // 2: spectral types. Type, bolometric correction and giant exponent (floats), peak
    // wavelength (nm), visible band from and to (nm) and its name, spectral lines.
    T("W"), F(-4.0f), F(1.0f), I(10), I(780), I(999), T("Infrared"), T("Helium"),
    T("O"), F(-4.0f), F(0.733f), I(100), I(0), I(380), T("Ultraviolet"), T("Ionized Helium"),
    T("B"), F(-2.0f), F(1.129f), I(200), I(380), I(430), T("Violet"), T("Neutral Helium"),
    T("A"), F(-0.3f), F(1.479f), I(300), I(430), I(490), T("Blue"), T("Hydrogen"),
    T("F"), F(-0.15f), F(1.585f), I(400), I(490), I(570), T("Green"), T("Ionized Metals"),
    T("G"), F(-0.4f), F(1.665f), I(500), I(570), I(600), T("Yellow"), T("Ionized Metals"),
    T("K"), F(-0.8f), F(1.725f), I(600), I(600), I(640), T("Orange"), T("Neutral Metals"),
    T("M"), F(-2.0f), F(1.829f), I(800), I(640), I(780), T("RED"), T("Molecules"),
    T("R"), F(-2.0f), F(2.0f), I(900), I(999), I(999), T(""), T(""),
    // 3: a copy of the mass-exponent table; nothing reads it.
    I(0), I(21), I(29),
    I(1), I(21), I(28),
    I(2), I(21), I(26),
    I(3), I(21), I(24),
    I(4), I(21), I(28),
    I(5), I(21), I(29),
    I(6), I(21), I(26),
    I(7), I(21), I(24),
    I(8), I(21), I(23),
    I(9), I(21), I(22),
    // 4: ages in years with a metallicity; nothing reads it, and it holds zeros.
    I(0), F(0.0f),
    I(0), F(0.0f),
    I(0), F(0.0f),
    I(0), F(0.0f),
    I(0), F(0.0f),
    // 5: star fates by mass (solar masses): from, to, fate; nothing reads it.
    I(0), I(8), T("White Dwarf"),
    I(8), I(15), T("Pulsar"),
    I(15), I(25), T("Neutron Star"),
    I(25), I(999), T("BLACK Hole"),
    // 6: mass exponents: row index, lower and upper exponent.
    I(0), I(21), I(29),
    I(1), I(21), I(28),
    I(2), I(21), I(26),
    I(3), I(21), I(24),
    I(4), I(21), I(28),
    I(5), I(21), I(29),
    I(6), I(21), I(26),
    I(7), I(21), I(24),
    I(8), I(21), I(23),
    I(9), I(21), I(22),
    // 7: planet categories: temperature class and size class, category.
    T("Very Hot Dwarf"), T("Molten Dwarf"),
    T("Very Hot Rock"), T("Molten"),
    T("Very Hot Super Earth"), T("Molten"),
    T("Very Hot Gas"), T("Hot Neptune"),
    T("Very Hot Gas Giant"), T("Hot Jupiter"),
    T("Very Hot Brown Dwarf"), T("Brown Dwarf"),
    T("Hot Dwarf"), T("Mercurian Dwarf"),
    T("Hot Rock"), T("Mercurian"),
    T("Hot Super Earth"), T("Super Mercury"),
    T("Hot Gas"), T("Hot Neptune"),
    T("Hot Gas Giant"), T("Hot Jupiter"),
    T("Hot Brown Dwarf"), T("Brown Dwarf"),
    T("Arid Dwarf"), T("Martian"),
    T("Arid Rock"), T("Tattoineian"),
    T("Arid Super Earth"), T("Duneian"),
    T("Arid Gas"), T("None"),
    T("Arid Gas Giant"), T("None"),
    T("Arid Brown Dwarf"), T("Brown Dwarf"),
    T("Temperate Dwarf"), T("None"),
    T("Temperate Rock"), T("Earthlike"),
    T("Temperate Super Earth"), T("Earthlike"),
    T("Temperate Gas"), T("None"),
    T("Temperate Gas Giant"), T("None"),
    T("Temperate Brown Dwarf"), T("Brown Dwarf"),
    T("Cold Dwarf"), T("None"),
    T("Cold Rock"), T("None"),
    T("Cold Super Earth"), T("None"),
    T("Cold Gas"), T("None"),
    T("Cold Gas Giant"), T("None"),
    T("Cold Brown Dwarf"), T("Brown Dwarf"),
    T("Frozen Dwarf"), T("Ice Dwarf"),
    T("Frozen Rock"), T("Hothian"),
    T("Frozen Super Earth"), T("Ice Planet"),
    T("Frozen Gas"), T("None"),
    T("Frozen Gas Giant"), T("None"),
    T("Frozen Brown Dwarf"), T("Brown Dwarf"),
    T("Very Cold Dwarf"), T("Ice Dwarf"),
    T("Very Cold Rock"), T("None"),
    T("Very Cold Super Earth"), T("None"),
    T("Very Cold Gas"), T("None"),
    T("Very Cold Gas Giant"), T("None"),
    T("Very Cold Brown Dwarf"), T("Brown Dwarf"),
    // 8: planet size classes by radius (km): from, to, class.
    I(0), I(5000), T("Dwarf"),
    I(5000), I(8000), T("Rock"),
    I(8000), I(12000), T("Super Earth"),
    I(12000), I(20000), T("Gas"),
    I(20000), I(80000), T("Gas Giant"),
    I(80000), I(1000000), T("Brown Dwarf"),
    // 9: planet temperature classes (degrees Celsius): from, to, class.
    I(-274), I(-125), T("Very Cold"),
    I(-125), I(-75), T("Frozen"),
    I(-75), I(-25), T("Cold"),
    I(-25), I(25), T("Temperate"),
    I(25), I(75), T("Arid"),
    I(75), I(500), T("Hot"),
    I(500), I(9999), T("Very Hot"),
    // 10: weather by temperature difference (degrees): from, to, weather.
    I(0), I(10), T("None"),
    I(10), I(40), T("Calm"),
    I(40), I(80), T("Moderate"),
    I(80), I(120), T("Dynamic"),
    I(120), I(250), T("Violent"),
    I(250), I(10000), T("Inferno"),
    // 11: atmospheres by planet density: from and to (floats), gas, formula.
    F(0.0f), F(1.0f), T("Hydrogen"), T("H2"),
    F(1.0f), F(1.4f), T("Helium"), T("He2"),
    F(1.4f), F(1.8f), T("Methane"), T("CH4"),
    F(1.8f), F(2.5f), T("Ammonia"), T("NH3"),
    F(2.5f), F(3.5f), T("Carbon Monoxide"), T("CO"),
    F(3.5f), F(4.5f), T("Nitrogen"), T("N2"),
    F(4.5f), F(5.5f), T("Oxygen"), T("O2"),
    F(5.0f), F(5.5f), T("Carbon Dioxide"), T("CO2"),
    F(5.5f), F(6.0f), T("Nitrogen Dioxide"), T("NO2"),
    F(6.0f), F(9.99f), T("Sulphur Dioxide"), T("SO2"),
    // 12: hydrospheres by temperature (degrees Celsius): from, to (a float), substance, formula.
    I(-300), F(-260.0f), T("Hydrogen"), T("H2"),
    I(-260), F(-220.0f), T("Helium"), T("He2"),
    I(-220), F(-180.0f), T("Nitrogen"), T("N2"),
    I(-180), F(-150.0f), T("Methanol"), T("CH3OH"),
    I(-150), F(-100.0f), T("Ethanol"), T("C2H6O"),
    I(-100), F(-60.0f), T("Ammonia"), T("NH3"),
    I(-60), F(60.0f), T("Water"), T("H2O"),
    I(60), F(150.0f), T("Hydrogen Chloride"), T("HCl"),
    I(150), F(250.0f), T("Nitrogen Dioxide"), T("NO2"),
    I(250), F(100000.0f), T("None"), T("None"),
    // 13: lithospheres by element mass: from, to, element, symbol.
    I(0), I(10), T("Lithium"), T("Li"),
    I(10), I(12), T("Magnesium"), T("Mg"),
    I(12), I(13), T("Aluminium"), T("Al"),
    I(13), I(22), T("Titanium"), T("Ti"),
    I(22), I(24), T("Chromium"), T("Cr"),
    I(24), I(26), T("Iron"), T("Fe"),
    I(26), I(27), T("Cobalt"), T("Co"),
    I(27), I(28), T("Nickel"), T("Ni"),
    I(28), I(29), T("Copper"), T("Cu"),
    I(29), I(30), T("Zinc"), T("Zn"),
    I(30), I(42), T("Molybdenum"), T("Mo"),
    I(42), I(47), T("Silver"), T("Ag"),
    I(47), I(50), T("Tin"), T("Sn"),
    I(50), I(51), T("Antimony"), T("Sb"),
    I(51), I(61), T("Promethium"), T("Pm"),
    I(61), I(74), T("Tungsten"), T("W"),
    I(74), I(78), T("Platinum"), T("Pt"),
    I(78), I(79), T("Gold"), T("Au"),
    I(79), I(80), T("Mercury"), T("Hg"),
    I(80), I(82), T("Lead"), T("Pb"),
    I(82), I(90), T("Uranium"), T("U"),
    I(90), I(93), T("Plutonium"), T("Pu"),
    I(93), I(95), T("Quessium"), T("Qs"),
    I(95), I(100), T("Tarvenum"), T("Tv"),
    I(100), I(1000), T("None"), T("None"),
    // 14: star classes: class, temperature (K), absolute magnitude, radius and mass (solar units),
    // peak wavelength (nm), two corrections (the second is the infrared factor).
    T("W0"), I(32500), F(14.5f), F(0.02f), F(1.3f), I(10), I(0), F(0.01f),
    T("W1"), I(30000), I(14), F(0.017f), F(1.17f), I(20), I(0), F(0.01f),
    T("W2"), I(27500), F(13.5f), F(0.015f), F(1.045f), I(30), I(0), F(0.01f),
    T("W3"), I(25000), I(13), F(0.013f), F(0.92f), I(40), I(0), F(0.01f),
    T("W4"), I(22500), F(12.5f), F(0.011f), F(0.795f), I(50), I(0), F(0.01f),
    T("W5"), I(20000), I(12), F(0.009f), F(0.67f), I(60), I(0), F(0.01f),
    T("W6"), I(17500), F(11.5f), F(0.007f), F(0.545f), I(70), I(0), F(0.01f),
    T("W7"), I(15000), I(11), F(0.005f), F(0.42f), I(80), I(0), F(0.01f),
    T("W8"), I(12500), F(10.5f), F(0.003f), F(0.295f), I(90), I(0), F(0.01f),
    T("W9"), I(10000), I(10), F(0.001f), F(0.17f), I(100), I(0), F(0.01f),
    T("O0"), I(62000), F(-6.811602f), F(19.22f), F(146.4f), I(110), I(-4), F(15.91f),
    T("O1"), I(58500), F(-6.563001f), F(18.18f), I(130), I(120), I(-4), F(16.94f),
    T("O2"), I(55000), F(-6.3144f), F(17.14f), F(113.6f), I(130), I(-4), F(17.67f),
    T("O3"), I(51500), F(-6.065799f), F(16.1f), F(97.2f), I(140), I(-4), F(18.09f),
    T("O4"), I(48000), F(-5.7776f), F(14.4f), I(90), I(150), I(-4), F(16.61f),
    T("O5"), I(44500), F(-5.58088f), I(15), I(60), I(160), I(-4), F(20.51f),
    T("O6"), I(41000), F(-5.36795f), F(12.9f), I(37), I(170), I(-4), F(17.12f),
    T("O7"), I(38000), F(-5.09703f), F(11.8f), I(30), I(180), I(-4), F(16.06f),
    T("O8"), I(35800), F(-4.77652f), F(10.8f), I(23), I(190), I(-4), F(14.99f),
    T("O9"), I(33000), F(-4.37762f), F(9.56f), F(23.3f), I(200), I(-4), F(13.01f),
    T("B0"), I(30000), F(-3.87002f), F(8.47f), F(17.5f), I(210), I(-3), F(11.26f),
    T("B1"), I(25400), F(-3.05072f), F(6.56f), F(14.2f), I(220), F(-2.8f), F(7.41f),
    T("B2"), I(22000), F(-2.27964f), F(5.22f), F(10.9f), I(230), F(-2.6f), F(5.13f),
    T("B3"), I(18700), F(-1.4955f), F(4.17f), F(7.6f), I(240), F(-2.4f), F(3.57f),
    T("B4"), I(17050), F(-1.287265f), F(4.115f), F(6.75f), I(250), F(-2.2f), F(3.77f),
    T("B5"), I(15400), F(-1.07903f), F(4.06f), F(5.9f), I(260), I(-2), F(3.97f),
    T("B6"), I(14000), F(-0.77759f), F(3.81f), F(5.2f), I(270), F(-1.83f), F(3.77f),
    T("B7"), I(13000), F(-0.47962f), F(3.54f), F(4.5f), I(280), F(-1.66f), F(3.5f),
    T("B8"), I(11900), F(-0.07828f), F(3.17f), F(3.8f), I(290), F(-1.49f), F(3.01f),
    T("B9"), I(10500), F(0.32649f), F(2.96f), F(3.35f), I(300), F(-1.32f), F(2.81f),
    T("A0"), I(9520), F(0.728796f), F(2.71f), F(2.9f), I(310), F(-1.15f), F(2.51f),
    T("A1"), I(9230), F(1.12998f), F(2.32f), F(2.72f), I(320), F(-0.98f), F(1.96f),
    T("A2"), I(8970), F(1.42097f), F(2.12f), F(2.54f), I(330), F(-0.81f), F(1.74f),
    T("A3"), I(8720), F(1.62175f), F(2.01f), F(2.36f), I(340), F(-0.64f), F(1.66f),
    T("A4"), I(8460), F(1.833445f), F(1.935f), F(2.18f), I(350), F(-0.47f), F(1.63f),
    T("A5"), I(8200), F(2.04514f), F(1.86f), I(2), I(360), F(-0.3f), F(1.6f),
    T("A6"), I(8025), F(2.18757f), F(1.81f), F(1.92f), I(370), F(-0.29f), F(1.6f),
    T("A7"), I(7850), F(2.33f), F(1.76f), F(1.84f), I(380), F(-0.27f), F(1.59f),
    T("A8"), I(7580), F(2.52319f), F(1.71f), F(1.76f), I(390), F(-0.26f), F(1.58f),
    T("A9"), I(7390), F(2.67057f), F(1.675f), F(1.68f), I(400), F(-0.24f), F(1.6f),
    T("F0"), I(7200), F(2.81795f), F(1.64f), F(1.6f), I(410), F(-0.23f), F(1.61f),
    T("F1"), I(7045), F(3.052725f), F(1.55f), F(1.56f), I(420), F(-0.21f), F(1.51f),
    T("F2"), I(6890), F(3.2875f), F(1.46f), F(1.52f), I(430), F(-0.2f), F(1.4f),
    T("F3"), I(6665), F(3.46235f), F(1.45f), F(1.46f), I(440), F(-0.18f), F(1.45f),
    T("F4"), I(6552), F(3.549775f), F(1.445f), F(1.43f), I(450), F(-0.17f), F(1.51f),
    T("F5"), I(6440), F(3.6372f), F(1.44f), F(1.4f), I(460), F(-0.15f), F(1.56f),
    T("F6"), I(6320), F(3.876655f), F(1.35f), F(1.295f), I(470), F(-0.63f), F(1.43f),
    T("F7"), I(6260), F(3.9963825f), F(1.305f), F(1.2425f), I(480), F(-0.6f), F(1.4f),
    T("F8"), I(6200), F(4.11611f), F(1.26f), F(1.19f), I(490), F(-0.58f), F(1.36f),
    T("F9"), I(6115), F(4.30613f), F(1.195f), F(1.12f), I(500), F(-0.55f), F(1.27f),
    T("G0"), I(6030), F(4.49615f), F(1.13f), F(1.05f), I(510), F(-0.53f), F(1.18f),
    T("G1"), I(5945), F(4.67961f), F(1.075f), F(1.024f), I(520), F(-0.5f), F(1.11f),
    T("G2"), I(5796), F(4.86307f), I(1), I(1), I(530), F(-0.48f), I(1),
    T("G3"), I(5815), F(5.047975f), F(0.9565f), F(0.959f), I(540), F(-0.45f), F(0.95f),
    T("G4"), I(5792), F(5.1404276f), F(0.92475f), F(0.9395f), I(550), F(-0.43f), F(0.92f),
    T("G5"), I(5770), F(5.23288f), F(0.893f), F(0.92f), I(560), F(-0.4f), F(0.89f),
    T("G6"), I(5670), F(5.346205f), F(0.884f), F(0.881f), I(570), F(-0.44f), F(0.9f),
    T("G7"), I(5620), F(5.4028673f), F(0.8795f), F(0.8615f), I(580), F(-0.48f), F(0.93f),
    T("G8"), I(5570), F(5.45953f), F(0.875f), F(0.842f), I(590), F(-0.52f), F(0.95f),
    T("G9"), I(5410), F(5.730415f), F(0.8305f), F(0.816f), I(600), F(-0.56f), F(0.88f),
    T("K0"), I(5250), F(6.0013f), F(0.786f), F(0.79f), I(610), F(-0.6f), F(0.82f),
    T("K1"), I(5080), F(6.2121f), F(0.788f), F(0.766f), I(620), F(-0.64f), F(0.85f),
    T("K2"), I(4900), F(6.52445f), F(0.75f), F(0.742f), I(630), F(-0.68f), F(0.79f),
    T("K3"), I(4730), F(6.69182f), F(0.762f), F(0.718f), I(640), F(-0.72f), F(0.85f),
    T("K4"), I(4590), F(7.13205f), F(0.692f), F(0.694f), I(650), F(-0.76f), F(0.72f),
    T("K5"), I(4350), F(7.54018f), F(0.684f), F(0.67f), I(660), F(-0.8f), F(0.73f),
    T("K6"), I(4205), F(7.904735f), F(0.6625f), F(0.638f), I(670), F(-0.92f), F(0.7f),
    T("K7"), I(4060), F(8.26929f), F(0.641f), F(0.606f), I(680), F(-1.04f), F(0.68f),
    T("K8"), I(3955), F(8.597485f), F(0.6335f), F(0.558f), I(690), F(-1.16f), F(0.68f),
    T("K9"), I(3902), F(8.761582f), F(0.62975f), F(0.534f), I(700), F(-1.28f), F(0.69f),
    T("M0"), I(3850), F(8.92568f), F(0.626f), F(0.51f), I(710), F(-1.4f), F(0.7f),
    T("M1"), I(3720), F(9.41912f), F(0.597f), F(0.445f), I(720), F(-1.52f), F(0.66f),
    T("M2"), I(3580), F(10.0167f), F(0.553f), F(0.4f), I(730), F(-1.64f), F(0.58f),
    T("M3"), I(3470), F(10.5193f), F(0.527f), F(0.35f), I(740), F(-1.76f), F(0.54f),
    T("M4"), I(3370), F(11.4447f), F(0.406f), F(0.3f), I(750), F(-1.88f), F(0.33f),
    T("M5"), I(3240), F(12.3857f), F(0.334f), F(0.25f), I(760), I(-2), F(0.23f),
    T("M6"), I(3050), F(13.674f), F(0.262f), F(0.207f), I(770), F(-2.2f), F(0.14f),
    T("M7"), I(2940), F(14.3898f), F(0.226f), F(0.163f), I(780), F(-2.4f), F(0.11f),
    T("M8"), I(2640), F(16.1628f), F(0.166f), F(0.12f), I(790), F(-2.6f), F(0.06f),
    T("M9"), I(2510), F(19.6689f), F(0.092f), F(0.1f), I(800), F(-2.8f), F(0.02f),
    T("R0"), I(2500), I(10), F(0.075f), F(0.1f), I(810), I(-3), F(0.01f),
    T("R1"), I(2420), I(11), F(0.03f), F(0.09f), I(820), F(-3.2f), F(0.01f),
    T("R2"), I(2280), I(12), F(0.03f), F(0.08f), I(830), F(-3.4f), F(0.01f),
    T("R3"), I(2140), I(13), F(0.03f), F(0.07f), I(840), F(-3.6f), F(0.01f),
    T("R4"), I(2000), I(14), F(0.03f), F(0.06f), I(850), F(-3.8f), F(0.01f),
    T("R5"), I(1860), I(15), F(0.03f), F(0.05f), I(860), I(-4), F(0.01f),
    T("R6"), I(1720), I(16), F(0.03f), F(0.04f), I(870), F(-4.2f), F(0.01f),
    T("R7"), I(1580), I(17), F(0.03f), F(0.03f), I(880), F(-4.4f), F(0.01f),
    T("R8"), I(1440), I(18), F(0.03f), F(0.02f), I(890), F(-4.6f), F(0.01f),
    T("R9"), I(1300), I(19), F(0.03f), F(0.01f), I(900), F(-4.8f), F(0.01f),
};
// clang-format on

constexpr int kEntryCount = static_cast<int>(std::size(kData));

// Entries per table: rows times columns.
constexpr std::array<int, kDataTableCount> kTableSizes = {256,    9 * 8,  10 * 3, 5 * 2, 4 * 3,
                                                          10 * 3, 42 * 2, 6 * 3,  7 * 3, 6 * 3,
                                                          10 * 4, 10 * 4, 25 * 4, 90 * 8};
// Guards the table starts, which are sums of these sizes. The fourteen sizes add up to 1451; a row
// of eight added to table 14 without raising 90 * 8 would make 1459 entries and stop the build.
// Only the total is compared, so moving a row from one table to another needs both sizes changed
// by hand, or the later starts no longer match the data.
static_assert(std::accumulate(kTableSizes.begin(), kTableSizes.end(), 0) == kEntryCount);

// Reads the entry at DataPointer and moves on; outside the data there is nothing to convert.
template <typename Value, typename Convert>
Value ReadNext(Convert convert) {
    // The entry is looked up before the cursor moves and its pointer is kept, so the step below
    // doesn't change what is converted. From position 256, one call converts the text W that opens
    // table 2 and leaves DataPointer at 257.
    const TDataEntry* entry = DataEntryAt(DataPointer);
    // Value{} is 0, 0.0 or an empty string for the three readers. The cursor stays put, so reading
    // on past the end repeats the default and doesn't push DataPointer beyond 1451. Callers can't
    // tell this default from a stored zero or empty text, and both occur in the tables.
    if (!entry) return Value{};
    // A read uses up exactly one entry, whatever type it holds and whatever type was asked for. An
    // unwanted column must still be read or stepped over to keep the later columns in line.
    ++DataPointer;
    return convert(*entry);
}

}  // namespace

// One past the last position, since positions count from 0: 1451, with the last entry at 1450.
int DataEntryCount() {
    return kEntryCount;
}

// Tables are numbered from 1, as in the comments inside kData, while positions count from 0. The
// start is added up from kTableSizes at each call, so changing one size moves all the tables after
// it.
int DataTableStart(int table) {
    // An unknown table gets the position just past the data, where DataEntryAt gives null. Reads
    // after RestoreData(0) therefore yield defaults, not entries of some other table.
    if (table < 1 || table > kDataTableCount) return kEntryCount;
    // The range stops short of the table asked for. Table 1 sums an empty range and starts at 0;
    // table 3 adds 256 and 72 and starts at 328.
    return std::accumulate(kTableSizes.begin(), kTableSizes.begin() + (table - 1), 0);
}

// Looks at an entry without touching DataPointer. Rows and columns count from 0 when added to a
// table's start: the temperature of G2 in table 14 is row 52, column 1, so 731 + 52 * 8 + 1 =
// 1148. The result points into constant data that lasts as long as the program; callers must check
// it for null and not free it.
const TDataEntry* DataEntryAt(int position) {
    if (position < 0 || position >= kEntryCount) return nullptr;
    return &kData[position];
}

// Call it before a run of reads that expects a given table: the cursor is shared, so reads made
// elsewhere in between move it for everyone. Calling it again with the same number starts that
// table over.
void RestoreData(int table) {
    DataPointer = DataTableStart(table);
}

// The three readers share the cursor handling and differ only in the converter, so they can be
// mixed along a row. After RestoreData(8), two int reads and a text read give 0, 5000 and Dwarf,
// and leave the cursor on the next row at 497.
int DataReadInt() {
    return ReadNext<int>(EntryToInt);
}
// Suits columns that mix whole and decimal numbers. The magnitudes in table 14 begin with F(14.5f)
// and I(14), and arrive here as 14.5 and 14.0; an int read would send the first through
// TruncToInt.
double DataReadDouble() {
    return ReadNext<double>(EntryToDouble);
}
// Returns a string of its own, so the text stays valid after later reads. A numeric entry is
// turned into text, not refused.
std::string DataReadText() {
    return ReadNext<std::string>(EntryToText);
}

// The get_if calls return null when another type is held, so each test is also the type check and
// the first match decides. No cursor is involved, so entries built outside kData can be converted
// too.
int EntryToInt(const TDataEntry& entry) {
    if (const int* value = std::get_if<int>(&entry)) return *value;
    if (const float* value = std::get_if<float>(&entry)) return TruncToInt(*value);
    // I, F and T make no double, so this branch serves entries built by a caller. Keep the
    // conversion in TruncToInt: a plain cast of a value that doesn't fit an int is undefined
    // behaviour.
    if (const double* value = std::get_if<double>(&entry)) return TruncToInt(*value);
    // Reached when the entry is no int, float or double, and expects text. std::get throws
    // std::bad_variant_access for anything else, so a type added to TDataEntry needs its own
    // branch above this line, here and in the two functions below.
    return TextToInt(std::get<std::string_view>(entry));
}

double EntryToDouble(const TDataEntry& entry) {
    if (const int* value = std::get_if<int>(&entry)) return *value;
    // Widening a float to double is exact, but it keeps the rounding made when the float was
    // stored: F(0.1f) comes back as about 0.10000000149. Compare such a value with the float or
    // within a tolerance, not with the double 0.1.
    if (const float* value = std::get_if<float>(&entry)) return *value;
    if (const double* value = std::get_if<double>(&entry)) return *value;
    return LeadingDecimal(std::get<std::string_view>(entry));
}

// Each type has its own path to text: whole numbers go through IntText and decimals through
// FloatText, so I(14) and F(14.0f) are formatted by different functions although EntryToDouble
// gives 14.0 for both.
std::string EntryToText(const TDataEntry& entry) {
    if (const int* value = std::get_if<int>(&entry)) return IntText(*value);
    if (const float* value = std::get_if<float>(&entry)) return FloatText(*value);
    // Narrowing to float first sends a double through the same formatting as a table float. Digits
    // beyond float precision, about seven in all, don't reach the text.
    if (const double* value = std::get_if<double>(&entry))
        return FloatText(static_cast<float>(*value));
    // The constructor is spelled out because a string_view doesn't convert to std::string
    // implicitly. It copies the characters, so the caller may change the result without affecting
    // the table.
    return std::string(std::get<std::string_view>(entry));
}
