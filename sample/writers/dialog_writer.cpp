#include "writers/dialog_writer.h"

namespace {

constexpr uint32_t FLAG_TEXT = 0x001;
constexpr uint32_t FLAG_CONDITION = 0x002;
constexpr uint32_t FLAG_ACTIONS = 0x004;
constexpr uint32_t FLAG_JOURNAL = 0x010;
constexpr uint32_t HEADER_WORDS = 13;

// The three tables of script texts, with the texts themselves after them.
struct TextTable {
    std::vector<std::string> texts;

    uint32_t Add(const std::string& text) {
        texts.push_back(text);
        return static_cast<uint32_t>(texts.size() - 1);
    }
};

}  // namespace

Bytes WriteDialog(const std::vector<DialogStateSpec>& states, uint32_t flags, bool withFlags) {
    TextTable starts, conditions, actions;
    struct State {
        uint32_t text, first, count, condition;
    };
    struct Reply {
        uint32_t flags, text, journal, condition, action;
        CResRef next;
        uint32_t nextState;
    };
    std::vector<State> stateRecords;
    std::vector<Reply> replyRecords;
    for (const DialogStateSpec& state : states) {
        uint32_t condition = DialogReplySpec::NONE;
        if (state.conditionIndex != DialogReplySpec::NONE) {
            condition = state.conditionIndex;
            if (starts.texts.size() <= condition) starts.texts.resize(condition + 1, "True()");
            starts.texts[condition] = state.condition;
        } else if (!state.condition.empty()) {
            condition = starts.Add(state.condition);
        }
        stateRecords.push_back({state.text, static_cast<uint32_t>(replyRecords.size()),
                                static_cast<uint32_t>(state.replies.size()), condition});
        for (const DialogReplySpec& reply : state.replies) {
            Reply record{reply.flags,           reply.text,     reply.journal,  DialogReplySpec::NONE,
                         DialogReplySpec::NONE, reply.nextFile, reply.nextState};
            if (reply.text != DialogReplySpec::NONE) record.flags |= FLAG_TEXT;
            if (reply.journal != DialogReplySpec::NONE) record.flags |= FLAG_JOURNAL;
            if (!reply.condition.empty())
                record.flags |= FLAG_CONDITION, record.condition = conditions.Add(reply.condition);
            if (!reply.actions.empty()) record.flags |= FLAG_ACTIONS, record.action = actions.Add(reply.actions);
            replyRecords.push_back(record);
        }
    }

    const uint32_t headerSize = (withFlags ? HEADER_WORDS : HEADER_WORDS - 1) * 4;
    const uint32_t stateOffset = headerSize;
    const uint32_t replyOffset = stateOffset + static_cast<uint32_t>(stateRecords.size()) * 16;
    const uint32_t startOffset = replyOffset + static_cast<uint32_t>(replyRecords.size()) * 32;
    const uint32_t conditionOffset = startOffset + static_cast<uint32_t>(starts.texts.size()) * 8;
    const uint32_t actionOffset = conditionOffset + static_cast<uint32_t>(conditions.texts.size()) * 8;
    uint32_t textOffset = actionOffset + static_cast<uint32_t>(actions.texts.size()) * 8;

    ByteWriter out;
    out(uint32_t{0x20474C44}, uint32_t{0x302E3156}, static_cast<uint32_t>(stateRecords.size()), stateOffset,
        static_cast<uint32_t>(replyRecords.size()), replyOffset, startOffset,
        static_cast<uint32_t>(starts.texts.size()), conditionOffset, static_cast<uint32_t>(conditions.texts.size()),
        actionOffset, static_cast<uint32_t>(actions.texts.size()));
    if (withFlags) out(flags);
    for (const State& state : stateRecords) out(state.text, state.first, state.count, state.condition);
    for (const Reply& reply : replyRecords)
        out(reply.flags, reply.text, reply.journal, reply.condition, reply.action, reply.next, reply.nextState);
    for (const TextTable* table : {&starts, &conditions, &actions}) {
        for (const std::string& text : table->texts) {
            out(textOffset, static_cast<uint32_t>(text.size()));
            textOffset += static_cast<uint32_t>(text.size());
        }
    }
    for (const TextTable* table : {&starts, &conditions, &actions})
        for (const std::string& text : table->texts) out.WriteText(text);
    return out.Take();
}
