#include "ui/language/attribute_table.h"

#include <unordered_set>

#include "ui/language/parser.h"
#include "ui/language/script_tables.h"
#include "ui/menu_store.h"

namespace {

// ---- The forms that set one member. Each reads its operands as the tokens come.

template <class Record, class Member>
Record OwnerOf(Member Record::*);
template <auto MEMBER>
using Owner = decltype(OwnerOf(MEMBER));
template <auto MEMBER>
using Row = MenuAttribute<Owner<MEMBER>>;

template <auto MEMBER, auto READ>
uiParseStep<> ReadOperand(MenuParser& parser, Owner<MEMBER>& record, const char*) {
    record.*MEMBER = co_await (parser.*READ)();
}

template <auto MEMBER, auto READ>
constexpr Row<MEMBER> Operand(std::string_view phrase, bool (*starts)(const MenuToken&)) {
    return {phrase, starts, ReadOperand<MEMBER, READ>};
}

template <auto MEMBER, auto VALUE>
uiParseStep<> SetFlag(MenuParser&, Owner<MEMBER>& record, const char*) {
    record.*MEMBER = VALUE;
    co_return;
}

template <auto MEMBER, auto VALUE = true>
constexpr Row<MEMBER> Flag(std::string_view phrase) {
    return {phrase, nullptr, SetFlag<MEMBER, VALUE>};
}

template <auto MEMBER>
constexpr Row<MEMBER> Number(std::string_view phrase) {
    return Operand<MEMBER, &MenuParser::ReadNumber>(phrase, MenuParser::StartsNumber);
}

template <auto MEMBER>
constexpr Row<MEMBER> Area(std::string_view phrase) {
    return Operand<MEMBER, &MenuParser::ReadArea>(phrase, MenuParser::StartsNumber);
}

template <auto MEMBER>
constexpr Row<MEMBER> Value(std::string_view phrase) {
    return Operand<MEMBER, &MenuParser::ReadValue>(phrase, MenuParser::StartsValue);
}

template <auto MEMBER>
constexpr Row<MEMBER> Color(std::string_view phrase) {
    return Operand<MEMBER, &MenuParser::ReadColor>(phrase, MenuParser::StartsValue);
}

template <auto MEMBER>
uiParseStep<> ReadCopy(MenuParser& parser, Owner<MEMBER>& record, const char*) {
    const std::string_view text = co_await parser.ReadText();
    record.*MEMBER = uiStoreText(text);
}

template <auto MEMBER>
constexpr Row<MEMBER> Text(std::string_view phrase) {
    return {phrase, MenuParser::StartsText, ReadCopy<MEMBER>};
}

template <auto MEMBER, auto COMPILE>
uiParseStep<> ReadCompiled(MenuParser& parser, Owner<MEMBER>& record, const char* prefix) {
    const std::string_view source = co_await parser.ReadText();
    record.*MEMBER = (parser.*COMPILE)(prefix, source);
}

template <auto MEMBER, auto COMPILE>
constexpr Row<MEMBER> Compiled(std::string_view phrase, const char* prefix) {
    return {phrase, MenuParser::StartsText, ReadCompiled<MEMBER, COMPILE>, prefix};
}

template <auto MEMBER>
constexpr Row<MEMBER> Statements(std::string_view phrase, const char* prefix) {
    return Compiled<MEMBER, &MenuParser::CompileStatements>(phrase, prefix);
}

template <auto MEMBER>
constexpr Row<MEMBER> Expression(std::string_view phrase, const char* prefix) {
    return Compiled<MEMBER, &MenuParser::CompileExpression>(phrase, prefix);
}

template <auto MEMBER>
constexpr Row<MEMBER> LuaValue(std::string_view phrase) {
    return Compiled<MEMBER, &MenuParser::CompileVariant>(phrase, "variant");
}

// ---- The forms that set several, or do more

template <auto FIRST, auto SECOND, auto READ>
uiParseStep<> ReadPair(MenuParser& parser, Owner<FIRST>& record, const char*) {
    record.*FIRST = co_await (parser.*READ)();
    record.*SECOND = co_await (parser.*READ)();
}

template <auto FIRST, auto SECOND>
constexpr Row<FIRST> TwoNumbers(std::string_view phrase) {
    return {phrase, MenuParser::StartsNumber, ReadPair<FIRST, SECOND, &MenuParser::ReadNumber>};
}

template <class Record>
constexpr MenuAttribute<Record> Alignment(std::string_view phrase) {
    return {phrase, MenuParser::StartsAlign, ReadPair<&Record::alignH, &Record::alignV, &MenuParser::ReadAlign>};
}

template <auto MEMBER, int COUNT>
uiParseStep<> ReadChannelsInto(MenuParser& parser, uiItem& item, const char*) {
    const int32_t first = co_await parser.ReadNumber();
    item.*MEMBER = co_await parser.ReadChannels(first, COUNT);
}

template <auto MEMBER, int COUNT>
constexpr Row<MEMBER> Channels(std::string_view phrase) {
    return {phrase, MenuParser::StartsNumber, ReadChannelsInto<MEMBER, COUNT>};
}

// The key is kept for when the language changes.
template <auto MEMBER, auto KEY>
uiParseStep<> ReadTranslated(MenuParser& parser, uiItem& item, const char*) {
    const std::string_view key = co_await parser.ReadText();
    item.*KEY = uiStoreText(key);
    item.*MEMBER = uiTranslatedText(item.*KEY);
}

template <auto MEMBER, auto KEY>
constexpr Row<MEMBER> Translated(std::string_view phrase) {
    return {phrase, MenuParser::StartsText, ReadTranslated<MEMBER, KEY>};
}

uiParseStep<> ReadPlaceholder(MenuParser& parser, uiItem& item, const char*) {
    const std::string_view text = co_await parser.ReadText();
    item.placeholder = uiTranslatedText(text);
}

uiParseStep<> ReadTextStyle(MenuParser& parser, uiItem& item, const char*) {
    const std::string_view style = co_await parser.ReadText();
    uiApplyTextStyle(item, style);
}

uiParseStep<> ReadTextBlock(MenuParser& parser, uiItem& item, const char*) {
    uiItem* const child = co_await parser.ReadItemBlock(uiItemKind::Text);
    item.child = child;
}

uiParseStep<> ReadPlace(MenuParser& parser, uiItem& item, const char*) { co_await parser.ReadItemArea(item); }

uiParseStep<> ReadPad(MenuParser& parser, uiItem& item, const char*) {
    const uiArea margins = co_await parser.ReadArea();
    item.pad = {uiBounded(margins.x), uiBounded(margins.y), uiBounded(margins.w), uiBounded(margins.h)};
}

uiParseStep<> ReadFrameStyle(MenuParser& parser, uiItem& item, const char*) {
    const int32_t style = co_await parser.ReadNumber();
    item.rectangle = uiBounded(style) + 1;
}

uiParseStep<> ReadBoundingPoints(MenuParser& parser, uiItem& item, const char*) {
    std::vector<CPoint> points = co_await parser.ReadPoints();
    convertPointsToCPoints(item, std::move(points));
}

uiParseStep<> ReadSlotInfo(MenuParser& parser, uiItem& item, const char*) {
    const CString slot = co_await parser.ReadText();
    item.icon = parser.CompileVariant("variant_icon", slot + ".item.icon");
    item.count = parser.CompileVariant("variant_count", slot + ".item.count");
    item.usages = parser.CompileVariant("variant_usages", slot + ".item.usages");
    item.highlight = parser.CompileVariant("variant_highlight", slot + ".highlight");
    item.tint = parser.CompileVariant("variant_tint", slot + ".item.tint");
    item.tooltip = parser.CompileVariant("variant_tooltip", slot + ".tooltip");
    item.bam = parser.CompileVariant("variant_bam", "getInventoryBam(" + slot + ")");
    item.enabled = parser.CompileExpression("valid", slot + ".valid");
    item.action = parser.CompileExpression("action", "Zorbelin_SwapSlot(" + slot + ".id)");
    item.actionalt = parser.CompileStatements("actionalt", "showItemDescriptionInventory(" + slot + ".slotName)");
    item.actiondbl = parser.CompileStatements("actiondbl", "slotDoubleClick(" + slot + ".slotName)");
}

template <bool MEMORIZED>
uiParseStep<> ReadSpellInfo(MenuParser& parser, uiItem& item, const char*) {
    const CString spell = co_await parser.ReadText();
    item.enabled = parser.CompileExpression("enabled", spell + "~= nil");
    item.icon = parser.CompileVariant("variant_icon", spell + ".icon");
    item.tooltip = parser.CompileVariant("variant_tooltip", "Zorbelin_FetchString(" + spell + ".name)");
    item.greyscale = parser.CompileVariant("variant_greyscale", spell + ".castable == 0");
    item.bam = parser.CompileVariant("variant_bam", "'IVSLOT'");
    item.action = parser.CompileExpression("action", (MEMORIZED ? "unmemorizeSpell(" : "memorizeSpell(") + spell + ")");
    item.actionalt = parser.CompileStatements("actionalt", "showSpellDetails(" + spell + ")");
}

constexpr uiVariant ALWAYS{.kind = uiVariant::NUMBER, .value = 1};

constexpr MenuAttribute<uiMenu> MENU_ATTRIBUTES[] = {
    Text<&uiMenu::name>("name"),
    Number<&uiMenu::panel>("panel"),
    Number<&uiMenu::state>("state"),
    Alignment<uiMenu>("align"),
    TwoNumbers<&uiMenu::offsetX, &uiMenu::offsetY>("offset"),
    TwoNumbers<&uiMenu::width, &uiMenu::height>("size"),
    Expression<&uiMenu::enabled>("enabled", "enabled"),
    Statements<&uiMenu::onopen>("onopen", "onopen"),
    Statements<&uiMenu::onclose>("onclose", "onclose"),
    Value<&uiMenu::modal>("modal"),
    Flag<&uiMenu::modal, &ALWAYS>("modal"),
    Value<&uiMenu::opacity>("opacity"),
    Value<&uiMenu::greyscale>("greyscale"),
    Value<&uiMenu::interactable>("interactable"),
    Value<&uiMenu::ignoreFocus>("ignoreFocus"),
    Value<&uiMenu::ignoreNav>("ignoreNav"),
    Value<&uiMenu::popupSound>("popupSound"),
    Flag<&uiMenu::ignoreEsc>("ignoreEsc"),
    Flag<&uiMenu::exclusiveFocus>("exclusiveFocus"),
};

constexpr MenuAttribute<uiItem> ITEM_ATTRIBUTES[] = {
    Text<&uiItem::name>("name"),
    {"area", MenuParser::StartsNumber, ReadPlace},
    {"pad", MenuParser::StartsNumber, ReadPad},
    {"boundingPoints", MenuParser::StartsNumber, ReadBoundingPoints},
    Alignment<uiItem>("align"),
    Expression<&uiItem::enabled>("enabled", "enabled"),
    Value<&uiItem::opacity>("opacity"),
    Value<&uiItem::clickable>("clickable"),
    Value<&uiItem::ignoreFocus>("ignoreFocus"),
    Flag<&uiItem::ignoreEvents>("ignoreEvents"),

    // Pictures
    Color<&uiItem::fill>("fill"),
    Value<&uiItem::bitmap>("bitmap"),
    Expression<&uiItem::bitmapRes>("bitmap res", "resname"),
    Area<&uiItem::bitmapArea>("bitmap area"),
    Value<&uiItem::mosaic>("mosaic"),
    Flag<&uiItem::respectClipping>("respectClipping"),
    {"rectangle", MenuParser::StartsNumber, ReadFrameStyle},
    Value<&uiItem::rectangleOpacity>("rectangle opacity"),
    Value<&uiItem::bam>("bam"),
    Value<&uiItem::sequence>("sequence"),
    Value<&uiItem::frame>("frame"),
    Value<&uiItem::greyscale>("greyscale"),
    Value<&uiItem::useAlpha>("usealpha"),
    Value<&uiItem::useAlpha>("transparent"),
    Expression<&uiItem::useOverlayTint>("useOverlayTint", "useOverlayTint"),
    Channels<&uiItem::overlayTint, 3>("overlayTint"),
    Value<&uiItem::progressbar>("progressbar"),
    Color<&uiItem::progressbarColor>("progressbar color"),
    Color<&uiItem::progressbarFull>("progressbar full"),
    Value<&uiItem::glow>("glow"),
    Value<&uiItem::pulse>("pulse"),
    Number<&uiItem::highlightSelected>("highlight selected"),
    Flag<&uiItem::loop>("loop"),
    Area<&uiItem::subtitleArea>("subtitle area"),
    Channels<&uiItem::subtitleBackground, 4>("subtitle background"),

    // What the game draws
    Value<&uiItem::portrait>("portrait"),
    Value<&uiItem::healthbar>("healthbar"),
    Value<&uiItem::paperdoll>("paperdoll"),
    Value<&uiItem::actionbar>("actionbar"),
    Number<&uiItem::palette>("palette"),
    Number<&uiItem::colordisplay>("colordisplay"),
    Flag<&uiItem::mapKind, uiMapKind::Area>("areamap"),
    Flag<&uiItem::mapKind, uiMapKind::World>("worldmap"),
    Flag<&uiItem::encumbrance>("encumbrance"),
    Flag<&uiItem::frameTimes>("frameTimes"),

    // Slots
    Value<&uiItem::icon>("icon"),
    Value<&uiItem::count>("count"),
    Value<&uiItem::usages>("usages"),
    Value<&uiItem::highlight>("highlight"),
    Value<&uiItem::tint>("tint"),
    {"slotinfo", MenuParser::StartsText, ReadSlotInfo},
    {"spellinfo", MenuParser::StartsText, ReadSpellInfo<false>},
    {"memorizedSpellInfo", MenuParser::StartsText, ReadSpellInfo<true>},

    // Text
    {"text", MenuParser::StartsBlock, ReadTextBlock},
    Translated<&uiItem::text, &uiItem::textKey>("text"),
    Value<&uiItem::text>("text"),
    {"text style", MenuParser::StartsText, ReadTextStyle},
    Alignment<uiItem>("text align"),
    Text<&uiItem::font>("text font"),
    Number<&uiItem::point>("text point"),
    Number<&uiItem::useFontZoom>("text useFontZoom"),
    Color<&uiItem::textColor>("text color"),
    Color<&uiItem::highlightColor>("highlight color"),
    Color<&uiItem::focusColor>("focus color"),
    Value<&uiItem::shadow>("text shadow"),
    Value<&uiItem::textHighlight>("text highlight"),
    Flag<&uiItem::upper>("text upper"),
    Flag<&uiItem::lower>("text lower"),
    Value<&uiItem::indent>("indent"),

    // Edit fields
    Text<&uiItem::var>("var"),
    {"placeholder", MenuParser::StartsText, ReadPlaceholder},
    LuaValue<&uiItem::placeholder>("placeholder lua"),
    Number<&uiItem::maxlines>("maxlines"),
    Number<&uiItem::maxchars>("maxchars"),

    // Lists and scrolling
    Expression<&uiItem::table>("table", "table"),
    Number<&uiItem::rowheight>("rowheight"),
    Flag<&uiItem::rowheightDynamic>("rowheight dynamic"),
    Number<&uiItem::rowwidth>("rowwidth"),
    Value<&uiItem::rowbackground>("rowbackground"),
    Expression<&uiItem::seperator>("seperator", "seperator"),
    Flag<&uiItem::showHighlight, false>("hidehighlight"),
    Flag<&uiItem::noBorder>("noBorder"),
    Text<&uiItem::scrollbar>("scrollbar"),
    Text<&uiItem::scrollbarFunc>("scrollbar func"),
    Value<&uiItem::scrollbarHide>("scrollbar hide"),
    Value<&uiItem::scrollbarForce>("scrollbar force"),
    Value<&uiItem::scrollbarSpeed>("scrollbar speed"),

    // Buttons and sliders
    Text<&uiItem::toggle>("toggle"),
    Text<&uiItem::on>("on"),
    Text<&uiItem::highlightgroup>("highlightgroup"),
    Text<&uiItem::sound>("sound"),
    Text<&uiItem::position>("position"),
    Value<&uiItem::settings>("settings"),

    // Handlers
    Statements<&uiItem::action>("action", "action"),
    Statements<&uiItem::actiondbl>("actiondbl", "actiondbl"),
    Statements<&uiItem::actionalt>("actionalt", "actionalt"),
    Expression<&uiItem::actiondrag>("actiondrag", "actiondrag"),
    Statements<&uiItem::actionenter>("actionenter", "actionenter"),
    Statements<&uiItem::actionexit>("actionexit", "actionexit"),
    Statements<&uiItem::actionUpdate>("actionUpdate", "actionupdate"),
    Statements<&uiItem::actionsimpledrag>("actionsimpledrag", "actionsimpledrag"),
    Statements<&uiItem::actionsimpledrop>("actionsimpledrop", "actionsimpledrop"),
    Statements<&uiItem::actionHold>("actionHold", "actionhold"),
    Statements<&uiItem::actionScroll>("actionScroll", "actionscroll"),

    // Tooltip
    Translated<&uiItem::tooltip, &uiItem::tooltipKey>("tooltip"),
    LuaValue<&uiItem::tooltip>("tooltip lua"),
    Value<&uiItem::tooltipForce>("tooltip force"),
    Flag<&uiItem::tooltipTop>("tooltip force top"),
    Number<&uiItem::tooltipPosition>("tooltip position"),
    Value<&uiItem::tooltipConstrainTo>("tooltip constrainTo"),
    Value<&uiItem::tooltipTarget>("tooltip target"),

    // Navigation
    Text<&uiItem::navLeft>("navLeft"),
    Text<&uiItem::navRight>("navRight"),
    Text<&uiItem::navUp>("navUp"),
    Text<&uiItem::navDown>("navDown"),
    Text<&uiItem::navA>("navA"),
};

using Keywords = std::unordered_set<std::string_view, NoCaseHash, NoCaseEqual>;

Keywords GatherKeywords() {
    Keywords keywords{"menu", "column", "width", "lua"};
    const auto add = [&](std::string_view phrase) {
        while (!phrase.empty()) keywords.insert(TakeWord(phrase));
    };
    for (const auto& row : ITEM_KIND_WORDS) add(row.word);
    for (const auto& row : ALIGN_WORDS) add(row.word);
    for (const auto& row : MENU_ATTRIBUTES) add(row.phrase);
    for (const auto& row : ITEM_ATTRIBUTES) add(row.phrase);
    return keywords;
}

}  // namespace

std::span<const MenuAttribute<uiMenu>> MenuAttributes() { return MENU_ATTRIBUTES; }

std::span<const MenuAttribute<uiItem>> ItemAttributes() { return ITEM_ATTRIBUTES; }

std::string_view FindMenuKeyword(std::string_view word) {
    static const Keywords keywords = GatherKeywords();
    const auto found = keywords.find(word);
    return found == keywords.end() ? std::string_view() : *found;
}
