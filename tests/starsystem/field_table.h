// Tables of expected field values, one row per field and one column per object, compared
// exactly:
//
//   ExpectFields<TSystem, double, 2>(systems, {"G2", "K5"},
//                                    {{"Age", &TSystem::Age, {4569963198.239391, 1e9}}});
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

template <typename Object, typename Value, std::size_t N>
struct FieldRow {
    const char* name;
    Value Object::*field;
    std::array<Value, N> expected;
};

// objects[k] is compared with expected[k] of every row; labels[k] names it in a failure.
template <typename Object, typename Value, std::size_t N>
void ExpectFields(const std::array<const Object*, N>& objects,
                  const std::array<std::string, N>& labels,
                  std::initializer_list<FieldRow<Object, Value, N>> rows) {
    for (const auto& row : rows)
        for (std::size_t k = 0; k < N; ++k)
            EXPECT_EQ(objects[k]->*row.field, row.expected[k]) << row.name << " of " << labels[k];
}
