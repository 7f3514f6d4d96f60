#include "bridge/common/revisioned_state.hpp"

#include "bridge/common/json_patch.hpp"

namespace orvex::bridge {

namespace {

constexpr std::size_t kKeptSteps = 16;

// The top-level member a piece belongs to: "/result" for "/result/plan/scenes/3", "" for a piece
// that is the whole state.
std::string_view topOf(std::string_view pointer) {
    return pointer.empty() ? pointer : pointer.substr(0, pointer.find('/', 1));
}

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
        appendLayoutChange(heldPieces_, next, patches);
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

// The pieces were cut differently (a result with another scene count, or none): member by member,
// a top-level member cut the same way is compared piece by piece, and one cut differently is
// assembled on both sides and compared whole, so the members that did not change cost nothing.
void RevisionedState::appendLayoutChange(const std::vector<HeldPiece>& before,
                                         const std::vector<HeldPiece>& after, Json& patches) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() && j < after.size()) {
        const std::string_view top = topOf(before[i].pointer);
        if (topOf(after[j].pointer) != top) break;  // members in another order: see below
        std::size_t iEnd = i;
        while (iEnd < before.size() && topOf(before[iEnd].pointer) == top) ++iEnd;
        std::size_t jEnd = j;
        while (jEnd < after.size() && topOf(after[jEnd].pointer) == top) ++jEnd;
        bool sameCut = iEnd - i == jEnd - j;
        for (std::size_t k = 0; sameCut && k < iEnd - i; ++k)
            sameCut = before[i + k].pointer == after[j + k].pointer;
        if (sameCut) {
            for (std::size_t k = 0; k < iEnd - i; ++k) {
                if (before[i + k].json != after[j + k].json)
                    appendJsonDiff(*before[i + k].json, *after[j + k].json, after[j + k].pointer,
                                   patches);
            }
        } else {
            const Json was = assembled(before, i, iEnd, top);
            Json now = assembled(after, j, jEnd, top);
            if (was.type() == now.type() && was.is_structured()) {
                appendJsonDiff(was, now, std::string(top), patches);
            } else {
                // A result where there was none (or the reverse): the new value, moved in whole.
                Json op = Json::object();
                op["op"] = "replace";
                op["path"] = std::string(top);
                op["value"] = std::move(now);
                patches.push_back(std::move(op));
            }
        }
        i = iEnd;
        j = jEnd;
    }
    if (i < before.size() || j < after.size()) {
        // Not member by member after all: the whole states compared.
        patches = Json::array();
        appendJsonDiff(assembled(before, 0, before.size(), ""),
                       assembled(after, 0, after.size(), ""), "", patches);
    }
}

// The value at `top` made from pieces [from, to), which all lie under it.
Json RevisionedState::assembled(const std::vector<HeldPiece>& pieces, std::size_t from,
                                std::size_t to, std::string_view top) {
    Json state = Json::object();
    for (std::size_t k = from; k < to; ++k)
        workspace::placePiece(state, pieces[k].pointer, *pieces[k].json);
    if (top.empty()) return state;
    return std::move(state[std::string(top.substr(1))]);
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
