/*
 * Checks the string helpers of Utils: conversion to int, trimming and splitting. The tests walk
 * through tables of inputs and expected results, and a failure message quotes the input to
 * identify the row. Trimming has two forms, one that returns a new string and one that changes its
 * argument, and whether the argument is const decides which is called.
 */
#include "config/utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// value counts just for accepted rows; for the others the output variable must keep what it held.
struct To_Int_Case {
    std::string text;
    int base;
    bool accepted;
    int value;
};

TEST(Utils_To_Int, ConvertsWholeStringsOnly) {
    // Leading spaces and a sign are fine, but anything after the digits is refused. "ff" in base
    // 16 is 15 * 16 + 15 = 255, and 2147483648 is one too many for int. Base 0 is refused, though
    // strtol would take it as a request to detect the base. The text with a zero byte needs its
    // length of 3, or the string would end after the 4; its literal is split so that the 2 isn't
    // read as part of the octal escape.
    const To_Int_Case cases[] = {
        {"42", 10, true, 42},
        {"   42", 10, true, 42},
        {"+7", 10, true, 7},
        {"-15", 10, true, -15},
        {"-2147483648", 10, true, INT_MIN},
        {"2147483647", 10, true, INT_MAX},
        {"ff", 16, true, 255},
        {"z", 36, true, 35},
        {"42 ", 10, false, 0},
        {"4x", 10, false, 0},
        {"", 10, false, 0},
        {" ", 10, false, 0},
        {"+", 10, false, 0},
        {"2147483648", 10, false, 0},
        {"-2147483649", 10, false, 0},
        {"99999999999", 10, false, 0},
        {"99999999999999999999999", 10, false, 0},
        {std::string("4\0"
                     "2",
                     3),
         10, false, 0},
        {"8", 8, false, 0},
        {"1", 1, false, 0},
        {"1", 37, false, 0},
        {"0", 0, false, 0},
    };
    for (const auto& c : cases) {
        // No accepted row yields -99, so finding it afterwards proves that a refused text left the
        // output alone.
        int out = -99;
        EXPECT_EQ(Utils::to_int(out, c.text, c.base), c.accepted)
            << "'" << c.text << "' base " << c.base;
        EXPECT_EQ(out, c.accepted ? c.value : -99) << "'" << c.text << "' base " << c.base;
    }
}

struct Trim_Case {
    std::string input;
    std::string trimmed;     // both ends
    std::string start_gone;  // right_trim
    std::string end_gone;    // left_trim
};

TEST(Utils_Trim, RightTrimsTheStartLeftTrimsTheEnd) {
    // Space, tab, carriage return and line feed are trimmed; vertical tab and form feed are not. A
    // text made of nothing but blanks comes back unchanged, not empty.
    const Trim_Case cases[] = {
        {" \t a b \r\n", "a b", "a b \r\n", " \t a b"},
        {" \tx ", "x", "x ", " \tx"},
        {" x \n", "x", "x \n", " x"},
        {"x", "x", "x", "x"},
        {"\r\nx\r\n", "x", "x\r\n", "\r\nx"},
        {"   ", "   ", "   ", "   "},
        {" \t\r\n", " \t\r\n", " \t\r\n", " \t\r\n"},
        {"", "", "", ""},
        {"\va\f", "\va\f", "\va\f", "\va\f"},
    };
    for (const auto& c : cases) {
        // The const reference selects the form that returns a new string; in_place below isn't
        // const and selects the other.
        const std::string& input = c.input;
        EXPECT_EQ(Utils::trim(input), c.trimmed) << "'" << c.input << "'";
        EXPECT_EQ(Utils::right_trim(input), c.start_gone) << "'" << c.input << "'";
        EXPECT_EQ(Utils::left_trim(input), c.end_gone) << "'" << c.input << "'";

        std::string in_place = c.input;
        // Equal addresses show that the in-place form returns its own argument, so calls can be
        // chained without a copy.
        EXPECT_EQ(&Utils::trim(in_place), &in_place);
        EXPECT_EQ(in_place, c.trimmed);
        in_place = c.input;
        EXPECT_EQ(&Utils::right_trim(in_place), &in_place);
        EXPECT_EQ(in_place, c.start_gone);
        in_place = c.input;
        EXPECT_EQ(&Utils::left_trim(in_place), &in_place);
        EXPECT_EQ(in_place, c.end_gone);
    }
}

TEST(Utils_Trim, ByValueFormsLeaveTheArgumentAlone) {
    const std::string input = "  kept  ";
    EXPECT_EQ(Utils::trim(input), "kept");
    EXPECT_EQ(input, "  kept  ");
}

struct Split_Case {
    std::string text;
    std::string separators;
    std::vector<std::string> fields;
};

TEST(Utils_Split, EverySeparatorByteCutsOnItsOwn) {
    // A separator closes the field before it, and an empty rest at the end adds no field. So "a//"
    // gives "a" and the empty field between the slashes, and "a/" gives just "a". An empty text
    // still gives one empty field, the same result as "/", so the fields alone don't tell the two
    // apart. Without separators the text stays whole.
    const Split_Case cases[] = {
        {"a//b", "/", {"a", "", "b"}},
        {"/a", "/", {"", "a"}},
        {"a/", "/", {"a"}},
        {"a//", "/", {"a", ""}},
        {"/", "/", {""}},
        {"", "/", {""}},
        {"a b\tc", " \t", {"a", "b", "c"}},
        {"a \tb", " \t", {"a", "", "b"}},
        {"a/b", "", {"a/b"}},
        {"", "", {""}},
        {"line one\nline two\n", "\n", {"line one", "line two"}},
        {"\n\n", "\n", {"", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::split_string(c.text, c.separators), c.fields)
            << "'" << c.text << "' at '" << c.separators << "'";
    }
}

}  // namespace
