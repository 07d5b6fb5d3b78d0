#include "writers/dialog_writer.h"

#include <algorithm>
#include <charconv>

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

// ---- The text form

namespace {

constexpr uint32_t FLAG_END = 0x008;
constexpr uint32_t FLAG_FIRST_PASS = 0x020;
constexpr uint32_t FLAG_JOURNAL_TYPE1 = 0x040;
constexpr uint32_t FLAG_JOURNAL_TYPE4 = 0x080;
constexpr uint32_t FLAG_JOURNAL_TYPE2 = 0x100;
constexpr uint32_t FLAG_INSTANT = 0x200;
constexpr uint32_t FLAG_CLEAR = 0x400;

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ParseNumber(std::string_view text, uint32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void Append(std::string& lines, std::string_view line) {
    lines += line;
    lines += '\n';
}

}  // namespace

std::optional<Bytes> CompileDialogText(const CResRef& name, std::string_view text, CString& errors) {
    std::vector<DialogStateSpec> states;
    std::vector<std::string> stateNames;
    uint32_t flags = 0;
    DialogReplySpec* reply = nullptr;
    int lineNumber = 0;
    const auto fail = [&](const char* message) { errors += FormatString("line %d: %s\n", lineNumber, message); };
    // Replies that go to a state of this file by name, resolved once every state is known: state, reply and name.
    std::vector<std::pair<size_t, size_t>> gotoPlaces;
    std::vector<std::string> gotoNames;

    while (!text.empty()) {
        ++lineNumber;
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.starts_with("//")) continue;
        const size_t colon = line.find(':');
        const std::string_view key = Trim(line.substr(0, colon));
        const std::string_view value =
            colon == std::string_view::npos ? std::string_view() : Trim(line.substr(colon + 1));
        uint32_t number = 0;

        if (key == "flags" && states.empty()) {
            if (!ParseNumber(value, flags)) fail("the flags are no number");
        } else if (key == "state") {
            states.emplace_back();
            stateNames.emplace_back(value);
            reply = nullptr;
        } else if (states.empty()) {
            fail("everything but the flags belongs to a state");
        } else if (key == "say") {
            if (!ParseNumber(value, states.back().text)) fail("a state says a string reference");
        } else if (key == "if") {
            Append(reply ? reply->condition : states.back().condition, value);
        } else if (key == "reply") {
            states.back().replies.emplace_back();
            reply = &states.back().replies.back();
            if (!value.empty() && !ParseNumber(value, reply->text)) fail("a reply says a string reference");
        } else if (!reply) {
            fail("this belongs to a reply");
        } else if (key == "do") {
            Append(reply->actions, value);
        } else if (key == "journal") {
            const std::string_view ref = value.substr(0, value.find(' '));
            const std::string_view type = value.size() > ref.size() ? Trim(value.substr(ref.size())) : "4";
            if (!ParseNumber(ref, reply->journal)) fail("a journal entry is a string reference");
            if (type == "1")
                reply->flags |= FLAG_JOURNAL_TYPE1;
            else if (type == "2")
                reply->flags |= FLAG_JOURNAL_TYPE2;
            else if (type == "4")
                reply->flags |= FLAG_JOURNAL_TYPE2 | FLAG_JOURNAL_TYPE4;
            else
                fail("the journal's types are 1, 2 and 4");
        } else if (key == "goto") {
            // Another dialogue's state goes by its file and number, this one's by name.
            const size_t space = value.find(' ');
            if (space != std::string_view::npos && ParseNumber(Trim(value.substr(space)), number)) {
                reply->nextFile = CResRef(value.substr(0, space));
                reply->nextState = number;
            } else {
                gotoPlaces.emplace_back(states.size() - 1, states.back().replies.size() - 1);
                gotoNames.emplace_back(value);
            }
        } else if (key == "end") {
            reply->flags |= FLAG_END;
        } else if (key == "first") {
            reply->flags |= FLAG_FIRST_PASS;
        } else if (key == "instant") {
            reply->flags |= FLAG_INSTANT;
        } else if (key == "clear") {
            reply->flags |= FLAG_CLEAR;
        } else {
            fail("unknown line");
        }
    }
    for (size_t i = 0; i < gotoPlaces.size(); ++i) {
        const auto found = std::ranges::find(stateNames, gotoNames[i]);
        if (found == stateNames.end()) {
            errors += FormatString("no state is named %s\n", gotoNames[i].c_str());
            continue;
        }
        DialogReplySpec& target = states[gotoPlaces[i].first].replies[gotoPlaces[i].second];
        target.nextFile = name;
        target.nextState = static_cast<uint32_t>(found - stateNames.begin());
    }
    if (!errors.IsEmpty()) return std::nullopt;
    return WriteDialog(states, flags);
}
