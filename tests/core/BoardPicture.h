#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VXKakuro.h"

// Builds a board from rows of ':'-separated tokens as a puzzle file writes
// them: "-" a white field, "0" a blocked square, any other number d*100+a a
// split square with down clue d and across clue a. The first row sets the
// width; squares a shorter row leaves out keep what init gave them.
inline std::unique_ptr<VXKakuro> boardFromRows(const std::vector<std::string>& rows)
{
    auto board = std::make_unique<VXKakuro>();
    int width = 1;
    for (char c : rows.at(0))
        width += c == ':';
    board->init(width, static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        std::istringstream tokens(rows[row]);
        std::string token;
        for (int column = 0; std::getline(tokens, token, ':') && column < width; ++column) {
            VXField& field = board->fieldAt(column, row);
            int value = token == "-" ? 0 : std::stoi(token);
            field.kind = token == "-" ? WhiteField : value == 0 ? BlockedField : SplitField;
            field.downSum = value / 100;
            field.acrossSum = value % 100;
        }
    }
    return board;
}
