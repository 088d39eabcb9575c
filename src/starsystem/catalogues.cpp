/*
 * Reads two tables of the built-in data into static maps and looks records up by key. Each Init
 * has LoadRows set the reader to its table and pass every row of cells to Create, which stores a
 * record under the first cell. Read depends on those maps, so it returns null for every key until
 * Init or Create has filled them.
 */
#include "starsystem/catalogues.h"

#include <array>

#include "base/built_in_data.h"

namespace {

constexpr int kStarClassTable = 14;
constexpr int kCategoryTable = 7;

std::string Element(std::span<const std::string> row, std::size_t index) {
    return index < row.size() ? row[index] : std::string();
}

// Every row goes through the same buffer, as texts.
template <typename Record>
void LoadRows(int table) {
    std::array<std::string, Record::Columns> buffer;
    RestoreData(table);
    for (int row = 0; row < Record::Rows; ++row) {
        for (auto& cell : buffer) cell = DataReadText();
        // Create gets a view of the buffer, which the next row overwrites, so it must copy the
        // texts out.
        Record::Create(buffer);
    }
}

template <typename Record>
const Record* Find(const std::map<std::string, Record>& map, const std::string& key) {
    // Map nodes do not move, so the returned pointer survives later inserts; storing the same key
    // again changes the record behind it.
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

int TStarData::Init() {
    LoadRows<TStarData>(kStarClassTable);
    return 0;
}

int TStarData::Create(std::span<const std::string> row) {
    TStarData record;
    record.StarType = Element(row, 0);
    record.Temperature = Element(row, 1);
    record.MagAbs = Element(row, 2);
    record.Radius = Element(row, 3);
    record.Mass = Element(row, 4);
    record.WaveLength = Element(row, 5);
    record.Correction1 = Element(row, 6);
    record.Correction2 = Element(row, 7);
    StarDataMap.insert_or_assign(record.StarType, record);
    return 0;
}

const TStarData* TStarData::Read(const std::string& key) {
    return Find(StarDataMap, key);
}

int TCategory::Init() {
    LoadRows<TCategory>(kCategoryTable);
    return 0;
}

int TCategory::Create(std::span<const std::string> row) {
    TCategory record;
    record.Category = Element(row, 0);
    record.Description = Element(row, 1);
    CategoryMap.insert_or_assign(record.Category, record);
    return 0;
}

const TCategory* TCategory::Read(const std::string& key) {
    return Find(CategoryMap, key);
}
