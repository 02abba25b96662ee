// One logical line of output: its text with tabs expanded, where it wraps to
// fit the text area, and how it draws itself.
#pragma once

#include <string>
#include <vector>

class Lines;

// One row of text as it was drawn: where, what, and whether the mark of a
// wrapped line follows it.
struct Text_Row {
    int top;
    std::string text;
    bool wraps;

    bool operator==(const Text_Row& other) const {
        return top == other.top && wraps == other.wraps && text == other.text;
    }
};

class Line {
public:
    Line(const std::string& raw_text, const Lines* owner);

    void store_detabbed(const std::string& raw_text);
    void append(const std::string& raw_text);
    void recalc();
    void recalc_break_pos();
    // Draws the rows that show with the line's top at y; adds each to drawn when given.
    void redraw(int y, std::vector<Text_Row>* drawn = nullptr) const;

    int height;
    const Lines* owner;
    std::string text;
    std::vector<unsigned int> break_pos;

private:
    // Adds raw_text to the end of text, its tabs expanded from the column
    // where text ends.
    void append_detabbed(const std::string& raw_text);
    // Breaks text into segments from pos on, adding their ends to break_pos.
    void wrap_from(std::size_t pos);
    // The length of the longest prefix of text[pos..] whose width fits avail,
    // searched one byte at a time from a guess, never measuring a prefix twice.
    std::size_t fit_prefix(std::size_t pos, int avail);
    // Width of count bytes of text from pos, measured where they stand.
    int measure(std::size_t pos, std::size_t count);
};
