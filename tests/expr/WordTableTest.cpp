// The compile-time word tables: every word is found, and a word that shares
// a group's first character, length or second character with its words but
// is not one of them is not.
#include "expr/WordTable.h"

#include <gtest/gtest.h>

#include "expr/OperatorNames.h"

namespace veltro {
namespace {

constexpr WordEntry<int> kWords[] = {
    {"AND", 1}, {"ANDNOT", 2}, {"ABS", 3}, {"<", 4}, {"<=", 5}, {"<<", 6}, {"A", 7},
};
constexpr WordTable kTable(kWords);

TEST(WordTable, FindsEveryWordAndNoOther) {
  for (const WordEntry<int>& entry : kWords) {
    EXPECT_EQ(kTable.find(entry.word), entry.value) << entry.word;
    ASSERT_NE(kTable.findValueOfShape(entry.word), nullptr) << entry.word;
    EXPECT_EQ(*kTable.findValueOfShape(entry.word), entry.value) << entry.word;
  }
  for (const char* other : {"", "B", "AN", "ANY", "ASS", "ANDNO", "ANDNOTX", "AB", "<>", "<<<", "a", "and"}) {
    EXPECT_EQ(kTable.find(other), std::nullopt) << other;
    // Without the shapes asked, the lookup itself still refuses the word.
    EXPECT_EQ(kTable.findValueOfShape(other), nullptr) << other;
  }
}

// The expression reader asks the shapes before it looks a token up, so every
// word with a meaning must have one of them.
TEST(WordTable, MeaningShapesHoldEveryWordWithAMeaning) {
  for (const char* word : {"+", "//", "MOD", "AND", "XNORNOT", "NOT", "ABS", "LOGABS", "TRUE", "UNDEFINED",
                           "DATE$", "==", "ISNOT", "<>", "<#", "STRING$", "IN"}) {
    EXPECT_NE(FindWordMeaning(word), nullptr) << word;
    EXPECT_TRUE(kMeaningShapes.mayHold(word)) << word;
  }
  for (const char* word : {"", ",", "WZ", "BITS0", "LOOP", "COUNT0"}) {
    EXPECT_FALSE(kMeaningShapes.mayHold(word)) << word;
    EXPECT_EQ(FindWordMeaning(word), nullptr) << word;
  }
}

}  // namespace
}  // namespace veltro
