#include "bridge/common/revisioned_state.hpp"

#include "bridge/common/json_patch.hpp"

namespace orvex::bridge {

namespace {

constexpr std::size_t kKeptSteps = 16;

}  // namespace

RevisionedState::RevisionedState(Pieces pieces, Revision revision)
    : pieces_(std::move(pieces)), revision_(std::move(revision)) {}

std::uint64_t RevisionedState::revision() {
    catchUp();
    return heldRevision_;
}

void RevisionedState::catchUp() {
    if (held_ && revision_ && revision_() == heldRevision_) return;
    std::vector<workspace::StatePiece> pieces = pieces_();
    std::vector<HeldPiece> next;
    next.reserve(pieces.size());
    bool sameLayout = held_ && pieces.size() == heldPieces_.size();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        workspace::StatePiece& piece = pieces[i];
        if (sameLayout && heldPieces_[i].pointer != piece.pointer) sameLayout = false;
        std::shared_ptr<const Json> json;
        const HeldPiece* held = sameLayout ? &heldPieces_[i] : nullptr;
        if (held && piece.record && held->record &&
            (piece.record == held->record ||
             (piece.sameValue && piece.sameValue(held->record.get(), piece.record.get())))) {
            json = held->json;  // unchanged record or an equal one: same JSON
        } else {
            json = std::make_shared<const Json>(piece.write());
        }
        next.push_back({std::move(piece.pointer), std::move(piece.record), std::move(json)});
    }
    Json patches = Json::array();
    if (sameLayout) {
        for (std::size_t i = 0; i < next.size(); ++i) {
            if (next[i].json != heldPieces_[i].json)
                appendJsonDiff(*heldPieces_[i].json, *next[i].json, next[i].pointer, patches);
        }
    } else if (held_) {
        const Json before = wholeState();
        heldPieces_ = next;
        appendJsonDiff(before, wholeState(), "", patches);
    }
    std::uint64_t revision = 0;
    if (revision_) {
        revision = revision_();
    } else if (held_) {
        revision = patches.empty() ? heldRevision_ : heldRevision_ + 1;
    }
    if (held_ && revision != heldRevision_) {
        steps_.push_back({heldRevision_, revision, std::move(patches)});
        if (steps_.size() > kKeptSteps) steps_.pop_front();
    }
    heldPieces_ = std::move(next);
    heldRevision_ = revision;
    held_ = true;
}

Json RevisionedState::wholeState() const {
    Json state = Json::object();
    for (const HeldPiece& piece : heldPieces_)
        workspace::placePiece(state, piece.pointer, *piece.json);
    return state;
}

Json RevisionedState::reply(std::optional<std::int64_t> since) {
    catchUp();
    Json out = Json::object();
    out["revision"] = heldRevision_;
    if (since && *since >= 0) {
        auto from = static_cast<std::uint64_t>(*since);
        Json patches = Json::array();
        for (const Step& step : steps_) {
            if (from == heldRevision_) break;
            if (step.from != from) continue;
            for (const Json& op : step.patches) patches.push_back(op);
            from = step.to;
        }
        if (from == heldRevision_) {
            out["patches"] = std::move(patches);
            return out;
        }
    }
    out["state"] = wholeState();
    return out;
}

}  // namespace orvex::bridge
