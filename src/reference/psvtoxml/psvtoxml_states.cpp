/*
 * Gives each PsvState the display name that actionStatus puts into error messages; EMPTY_STATE
 * shows as "EntryState", and a value outside the enum yields the empty text.
 */
#include "reference/psvtoxml/psvtoxml_states.hpp"

namespace ades {

std::string_view stateName(PsvState state) noexcept {
    switch (state) {
    case PsvState::EMPTY_STATE:
        return "EntryState";
    case PsvState::OBSCONTEXT_STATE:
        return "ObsContextState";
    case PsvState::FIRST_OBSDATA_STATE:
        return "FirstObsDataState";
    case PsvState::OBSDATA_STATE:
        return "ObsDataState";
    case PsvState::FIRST_DATA_STATE:
        return "FirstDataState";
    case PsvState::DATA_STATE:
        return "DataState";
    }
    return "";
}

}  // namespace ades
