/*
 * Maps each ADES field to the way its column holds values, using a table filled at compile time.
 * Fields are text by default, number for each field in the list below, and time for obsTime alone.
 * column_type is a plain lookup in that table.
 */
#include "field_types.hpp"

#include <array>
#include <cstddef>

namespace vantiro::python {
namespace {

// A field left out of this list is stored as text; adding it here makes its column hold doubles.
constexpr std::array kNumberFields{
    AdesFieldId::pos1,     AdesFieldId::pos2,     AdesFieldId::pos3,     AdesFieldId::posCov11, AdesFieldId::posCov12,
    AdesFieldId::posCov13, AdesFieldId::posCov22, AdesFieldId::posCov23, AdesFieldId::posCov33, AdesFieldId::rmsTime,
    AdesFieldId::ra,       AdesFieldId::dec,      AdesFieldId::raStar,   AdesFieldId::decStar,  AdesFieldId::deltaRA,
    AdesFieldId::deltaDec, AdesFieldId::dist,     AdesFieldId::pa,       AdesFieldId::rmsRA,    AdesFieldId::rmsDec,
    AdesFieldId::rmsDist,  AdesFieldId::rmsPA,    AdesFieldId::rmsCorr,  AdesFieldId::mag,      AdesFieldId::rmsMag,
    AdesFieldId::photAp,   AdesFieldId::logSNR,   AdesFieldId::seeing,   AdesFieldId::exp,      AdesFieldId::rmsFit,
    AdesFieldId::nStars,   AdesFieldId::precTime, AdesFieldId::precRA,   AdesFieldId::precDec,  AdesFieldId::uncTime,
    AdesFieldId::delay,    AdesFieldId::rmsDelay, AdesFieldId::doppler,  AdesFieldId::rmsDoppler, AdesFieldId::frq,
};

constexpr std::array<ColumnType, kAdesFieldCount> column_types() {
    std::array<ColumnType, kAdesFieldCount> types{};
    types.fill(ColumnType::Text);
    for (const AdesFieldId field : kNumberFields) types[static_cast<std::size_t>(field)] = ColumnType::Number;
    // Set after the loop, so obsTime would be a time even if it were listed as a number.
    types[static_cast<std::size_t>(AdesFieldId::obsTime)] = ColumnType::Time;
    return types;
}

// Evaluated at compile time, so a lookup costs only an index.
constexpr std::array<ColumnType, kAdesFieldCount> kColumnTypes = column_types();

}  // namespace

ColumnType column_type(AdesFieldId field) noexcept { return kColumnTypes[static_cast<std::size_t>(field)]; }

}  // namespace vantiro::python
