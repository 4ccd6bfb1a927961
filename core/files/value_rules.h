// The range checks of the own text layout's reader, field by field in the order of its lines.
// What-if values read from case files and model files pass the same rules.
#pragma once

#include "core/files/reader_checks.h"

namespace zor::reading {

// Where a row's acceptance has only a lower bound, the last number is -1 and sets no maximum. The
// variability row has 0 and 0, since its real range depends on the variability of the model.
inline constexpr ValueRule kLaborRules[] = {
    {"Number of People in Group", Accept::AboveZeroOrMinusOne, 1, -1},
    {"Labor Absentee Rate (in %)", Accept::MinimumToMaximum, 0, 95},
    {"Labor Overtime Rate (in %)", Accept::AboveMinimumToMaximum, -100, 10000},
    {"Labor Setup Speed Factor (1.0 is Standard)", Accept::AtLeastMinimum, 0, -1},
    {"Labor Run Speed Factor (1.0 is Standard)", Accept::AtLeastMinimum, 0, -1},
    {"Labor Variability Factor", Accept::ScaledVariability, 0, 0},
};

// Equipment overtime must stay above -100 %, as labor overtime does: the evaluation divides by
// 1 + overtime / 100.
inline constexpr ValueRule kEquipmentRules[] = {
    {"Number of Machines in Equipment Group", Accept::AboveZeroOrMinusOne, 1, -1},
    {"Reliability MTTF (Mean Time To Failure)", Accept::AtLeastMinimum, 1, -1},
    {"Reliability MTTR (Mean Time To Repair)", Accept::AtLeastMinimum, 0, -1},
    {"Equipment Overtime Rate (in %)", Accept::AboveMinimumToMaximum, -100, 10000},
    {"Equipment Setup Speed Factor (1 is Standard)", Accept::AtLeastMinimum, 0, -1},
    {"Equipment Run Speed Factor (1 is Standard)", Accept::AtLeastMinimum, 0, -1},
    {"Equipment Variability Factor", Accept::ScaledVariability, 0, 0},
};

// The lot size goes with the number 1 although its acceptance is above zero. The korvanis reader
// uses the same pair: it takes 0.5 without a question and hands 1 to the dialog. The transfer lot
// size also takes -1, the value that reader gives its parts.
inline constexpr ValueRule kPartRules[] = {
    {"Total Period Demand", Accept::AtLeastMinimum, 0, -1},
    {"Part Lot size", Accept::AboveZero, 1, -1},
    {"Part Transfer Lot Size", Accept::AboveZeroOrMinusOne, 1, -1},
    {"Part Demand Factor", Accept::AtLeastMinimum, 0, -1},
    {"Part Arrival Variability Factor", Accept::ScaledVariability, 0, 0},
};

// The proportion is in percent, not a fraction: a file value of 0.25 must become 25 before this
// test, or it would pass as a quarter of a percent.
inline constexpr ValueRule kOperationRules[] = {
    {"Proportion Assigned (in Percent Terms)", Accept::MinimumToMaximum, 0, 100},
    {"Equipment Setup Time ", Accept::AtLeastMinimum, 0, -1},
    {"Equipment RUN Time per Piece", Accept::AtLeastMinimum, 0, -1},
    {"Labor Setup Time ", Accept::AtLeastMinimum, 0, -1},
    {"Labor RUN Time per Piece", Accept::AtLeastMinimum, 0, -1},
};

inline constexpr ValueRule kRoutingRule = {"Proportion Routed (in Percentage Terms)",
                                           Accept::MinimumToMaximum, 0, 100};
// Zero units are refused, while a fraction such as 0.5 is above zero and passes.
inline constexpr ValueRule kUnitsRule = {"Units per Assembly", Accept::AboveZero, 0, -1};
inline constexpr ValueRule kTimeFactorRule = {"", Accept::AboveZero, 1, -1};
// The same limits as the korvanis reader sets for the model's utilization limit.
inline constexpr ValueRule kUtilizationRule = {"", Accept::MinimumToMaximum, 10, 95};
inline constexpr ValueRule kVariabilityRule = {"", Accept::MinimumToMaximum, 10, 1000};

} // namespace zor::reading
