// The star-class and planet-category catalogues, loaded from the built-in data into keyed maps.
//
//   TStarData::Init();                                 // table 14: all 90 classes "W0" .. "R9"
//   const TStarData* sun = TStarData::Read("G2");      // nullptr for a class not in the map
//   double radius = LeadingDecimal(sun->Radius);
//
// Catalogue numbers stay texts in their "%#.9g" form (0.017 is "0.0170000009"); every use reads
// them back through LeadingDecimal. TCategory keeps only the first 20 of the 42 rows of table 7.
// The maps own their records; a second Init replaces every record with an equal one.
#pragma once

#include <map>
#include <span>
#include <string>

class TStarData {
  public:
    std::string StarType;
    std::string Temperature;
    std::string MagAbs;
    std::string Radius;
    std::string Mass;
    std::string WaveLength;
    std::string Correction1;
    std::string Correction2;

    static int Init();
    // Elements 0 to 7 of the row in field order; missing elements count as empty texts.
    static int Create(std::span<const std::string> row);
    static const TStarData* Read(const std::string& key);

    static constexpr int Rows = 90;
    static constexpr int Columns = 8;
    static inline std::map<std::string, TStarData> StarDataMap;
};

class TCategory {
  public:
    std::string Category;
    std::string Description;

    static int Init();
    static int Create(std::span<const std::string> row);
    static const TCategory* Read(const std::string& key);

    static constexpr int Rows = 20;
    static constexpr int Columns = 2;
    static inline std::map<std::string, TCategory> CategoryMap;
};
