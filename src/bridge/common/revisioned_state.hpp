#pragma once
// A workspace's state as the bridge hands it out: a revision number, and either the whole state
// or the patches that lead from a revision the caller holds to the current one.
//
// The state is taken in pieces (workspace/state_pieces.hpp). The JSON of every piece of the last
// revision handed out is kept; a piece whose record did not change is neither written nor
// compared again, so an edit that touches one record costs that record, not the whole state.
// The patch lists of the last few revision steps are kept, so a caller one or a few revisions
// behind gets patches; anyone else gets the whole state.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "bridge/common/command_table.hpp"
#include "workspace/state_pieces.hpp"

namespace orvex::bridge {

class RevisionedState {
  public:
    using Pieces = std::function<std::vector<workspace::StatePiece>()>;
    using Revision = std::function<std::uint64_t()>;

    // `revision` may be empty: the revision then advances whenever the state's JSON changes.
    RevisionedState(Pieces pieces, Revision revision);

    // {"revision": n, "patches": [...]} when `since` is the current revision or one the kept
    // steps lead from; otherwise {"revision": n, "state": {...}}.
    Json reply(std::optional<std::int64_t> since);

    std::uint64_t revision();

  private:
    struct HeldPiece {
        std::string pointer;
        std::shared_ptr<const void> record;
        std::shared_ptr<const Json> json;
    };
    struct Step {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        Json patches;
    };
    void catchUp();
    static void appendLayoutChange(const std::vector<HeldPiece>& before,
                                   const std::vector<HeldPiece>& after, Json& patches);
    static Json assembled(const std::vector<HeldPiece>& pieces, std::size_t from, std::size_t to,
                          std::string_view top);
    Json wholeState() const;

    Pieces pieces_;
    Revision revision_;
    bool held_ = false;
    std::uint64_t heldRevision_ = 0;
    std::vector<HeldPiece> heldPieces_;
    std::deque<Step> steps_;
};

}  // namespace orvex::bridge
