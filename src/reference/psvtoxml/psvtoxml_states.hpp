#pragma once
// The states of the PSV reader and its transition table: for each state and line class, the
// next state and the action that handles the line.

#include <array>
#include <cstddef>
#include <string_view>

#include "reference/psvtoxml/psvtoxml_lines.hpp"

namespace ades {

enum class PsvState {
    EMPTY_STATE,
    OBSCONTEXT_STATE,
    FIRST_OBSDATA_STATE,
    OBSDATA_STATE,
    FIRST_DATA_STATE,
    DATA_STATE,
};

// "EntryState", "ObsContextState", "FirstObsDataState", "ObsDataState", "FirstDataState" or
// "DataState".
std::string_view stateName(PsvState state) noexcept;

enum class PsvAction {
    firstObsBlockAction,
    closeObsBlockOpenObsBlockAction,
    closeDataOpenObsBlockAction,
    obsContextAction,
    subObsContextAction,
    keywordHeaderAction,
    openDataKeywordHeaderAction,
    closeDataKeywordHeaderAction,
    closeObsBlockKeywordHeaderAction,
    dataAction,
    firstObsDataAction,
    firstDataAction,
    errorAction,
};

struct PsvTransition {
    PsvState nextState;
    PsvAction action;
};

// Rows: the states in the order of PsvState. Columns: the line classes in the order of
// LineClass (TopHeaderLine, SecondHeaderLine, KeywordRecordLine, DataRecordLine).
using PsvTransitionTable = std::array<std::array<PsvTransition, 4>, 6>;

inline constexpr PsvTransitionTable stateTransitions = {{
    // EntryState: nothing open below the root.
    {{{PsvState::OBSCONTEXT_STATE, PsvAction::firstObsBlockAction},
      {PsvState::EMPTY_STATE, PsvAction::errorAction},
      {PsvState::FIRST_DATA_STATE, PsvAction::openDataKeywordHeaderAction},
      {PsvState::EMPTY_STATE, PsvAction::errorAction}}},
    // ObsContextState: inside a block's context.
    {{{PsvState::OBSCONTEXT_STATE, PsvAction::obsContextAction},
      {PsvState::OBSCONTEXT_STATE, PsvAction::subObsContextAction},
      {PsvState::FIRST_OBSDATA_STATE, PsvAction::keywordHeaderAction},
      {PsvState::EMPTY_STATE, PsvAction::errorAction}}},
    // FirstObsDataState: a block's keyword line was read; its first data line must follow.
    {{{PsvState::EMPTY_STATE, PsvAction::errorAction},
      {PsvState::EMPTY_STATE, PsvAction::errorAction},
      {PsvState::EMPTY_STATE, PsvAction::errorAction},
      {PsvState::OBSDATA_STATE, PsvAction::firstObsDataAction}}},
    // ObsDataState: inside a block's data.
    {{{PsvState::OBSCONTEXT_STATE, PsvAction::closeObsBlockOpenObsBlockAction},
      {PsvState::EMPTY_STATE, PsvAction::errorAction},
      {PsvState::FIRST_DATA_STATE, PsvAction::closeObsBlockKeywordHeaderAction},
      {PsvState::OBSDATA_STATE, PsvAction::dataAction}}},
    // FirstDataState: a keyword line outside any block; its first data line must follow.
    {{{PsvState::EMPTY_STATE, PsvAction::errorAction},
      {PsvState::EMPTY_STATE, PsvAction::errorAction},
      {PsvState::EMPTY_STATE, PsvAction::errorAction},
      {PsvState::DATA_STATE, PsvAction::firstDataAction}}},
    // DataState: data elements directly under the root.
    {{{PsvState::OBSCONTEXT_STATE, PsvAction::closeDataOpenObsBlockAction},
      {PsvState::EMPTY_STATE, PsvAction::errorAction},
      {PsvState::FIRST_DATA_STATE, PsvAction::closeDataKeywordHeaderAction},
      {PsvState::DATA_STATE, PsvAction::dataAction}}},
}};

constexpr const PsvTransition& transitionFor(PsvState state, LineClass lineClass) noexcept {
    return stateTransitions[static_cast<std::size_t>(state)][static_cast<std::size_t>(lineClass)];
}

}  // namespace ades
