// The edit box: its text stays valid UTF-8 within the maximum length, the placeholder shows only
// while it is empty, taps move the focus, return and line breaks follow the input mode, an input
// method's composition shows without being committed, and the caret blinks on the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/TextInput.h"
#include "platform/scene/EditBox.h"
#include "platform/scene/EditText.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TextLayout.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"

using namespace platform;
using namespace kelvara::test;

namespace {

// A string passes when decoding it and encoding it again gives the same bytes. A stray 0xff fails,
// because it would come back as the three bytes of U+FFFD, while a U+FFFD already written out in
// full passes.
bool isWellFormed(const std::string& s) { return encodeUtf8(decodeUtf8(s)) == s; }

// Writes down what a box's delegate hears, one line a call.
struct DelegateLog : EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox* b) override { lines.push_back(b->getName() + " began"); }
    void editBoxTextChanged(EditBox* b, const std::string& text) override { lines.push_back(b->getName() + " text " + text); }
    void editBoxReturn(EditBox* b) override { lines.push_back(b->getName() + " return"); }
    void editBoxEditingDidEnd(EditBox* b) override { lines.push_back(b->getName() + " ended"); }
    // Hands the lines over and leaves the log empty, so a second call returns just what was heard
    // since the first.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

// A 480 x 320 scene with edit boxes 200 x 40, their centres where the test puts them.
class EditBoxScene : public ::testing::Test {
protected:
    void SetUp() override { h.show(scene); }

    // The raw pointer stays valid because the scene holds the box as a child after the local
    // reference is gone. A test that takes a box out of the scene must hold its own reference
    // first, as ABoxThatIsNoLongerShownTakesNoInput does.
    EditBox* addBox(const std::string& name, Vec2 centre, EditBox::InputMode mode = EditBox::InputMode::SingleLine,
                    Size size = Size(200, 40)) {
        RefPtr<EditBox> box = EditBox::create(size);
        box->setName(name);
        box->setPosition(centre);
        box->setInputMode(mode);
        box->setDelegate(&log);
        scene->addChild(box);
        return box.get();
    }

    DelegateLog log;  // outlives the scene, whose boxes end their editing as it goes
    Harness h;
    RefPtr<Scene> scene = Scene::create();
    // The one instance the whole process uses, so focus left behind by one test would be seen by
    // the next. Tests reach it directly for compositions, backspace, return and cancel, and
    // through the harness for taps and typing.
    TextInput& keyboard = TextInput::getInstance();
};

const char kE[] = "\xc3\xa9";                  // é, 2 bytes
const char kEuro[] = "\xe2\x82\xac";           // €, 3 bytes
const char kSmile[] = "\xf0\x9f\x98\x80";      // U+1F600, 4 bytes
const char kReplacement[] = "\xef\xbf\xbd";    // U+FFFD

}  // namespace

// The limit counts characters, not bytes: with a limit of 3, "ab" and two smiles leave "ab" and
// one smile, 3 characters in 6 bytes. Each insert gets the places still free. With a limit of 4
// and "x" already there, the paste of é, €, smile, "z", smile keeps its first three characters and
// loses the rest.
TEST(EditText, KeepsAtMostItsMaximumLengthWithoutSplittingACharacter) {
    const std::string e = kE, euro = kEuro, smile = kSmile, bad = kReplacement;
    struct Case {
        const char* what;
        // In characters. Zero sets no limit: the malformed cases that use it keep texts of 3 and 4
        // characters.
        int maxLength;
        std::vector<std::string> typed;  // each one insert, as keys or pastes arrive
        std::string want;
        // In characters too, with U+FFFD counting as one. A euro sign lacking its last byte gives
        // two of them, one for each byte left, so "ab" becomes 4 long. The overlong pair alone
        // fills a limit of 2, and the surrogate after it finds no room. The literal for the 0xff
        // case is split before "b" because a \x escape swallows the hex digits that follow, and b
        // is one.
        int length;
    } cases[] = {
        {"ASCII cut at the limit", 5, {"hello world"}, "hello", 5},
        {"ASCII typed past the limit", 3, {"a", "b", "c", "d"}, "abc", 3},
        {"2-byte characters up to the limit", 3, {"a" + e, e + e}, "a" + e + e, 3},
        {"3-byte characters at the limit", 2, {euro + euro + euro}, euro + euro, 2},
        {"a 4-byte character fills the last place", 3, {"ab", smile + smile}, "ab" + smile, 3},
        {"a 4-byte character after the limit is not split", 2, {"ab", smile}, "ab", 2},
        {"pasted text of every width over the limit", 4, {"x", e + euro + smile + "z" + smile}, "x" + e + euro + smile, 4},
        {"no limit", EditText::kNoLimit, {std::string(500, 'q')}, std::string(500, 'q'), 500},
        {"a malformed byte becomes U+FFFD", 0, {"a\xff" "b"}, "a" + bad + "b", 3},
        {"a character cut short at the end of a paste", 0, {"ab\xe2\x82"}, "ab" + bad + bad, 4},
        {"an overlong form and a surrogate are malformed", 2, {"\xc0\xaf", "\xed\xa0\x80"}, bad + bad, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Inserting malformed text logs a warning. The capture takes it in here, and the next test
        // is the one that checks it.
        LogCapture quiet;
        EditText t;
        // Has to come before the inserts, since the cases are about cutting text on its way in,
        // not about shortening text already held.
        t.setMaxLength(c.maxLength);
        for (const std::string& s : c.typed) t.insert(s);
        EXPECT_EQ(t.getText(), c.want);
        EXPECT_EQ(t.getLength(), c.length);
        EXPECT_TRUE(isWellFormed(t.getText()));
    }
}

TEST(EditText, MalformedInputIsLoggedAndSetTextIsCutLikeTyping) {
    LogCapture log;
    EditText t;
    t.setMaxLength(3);
    // Decodes to the euro sign, two U+FFFD for the two stray bytes, then x, y and z. That is six
    // characters, and the limit of 3 keeps the first three. The true result means the text
    // changed, not that it all fitted.
    EXPECT_TRUE(t.setText(std::string("\xe2\x82\xac\xe2\x82") + "xyz"));
    EXPECT_EQ(t.getText(), std::string(kEuro) + kReplacement + kReplacement);
    // One warning covers the whole call, although two bytes were bad.
    EXPECT_EQ(log.find(LogLevel::Warning, {"malformed UTF-8"}).size(), 1u);
    EXPECT_FALSE(t.setText(t.getText())) << "the same text is no change";
    // Exactly three characters, so the smile fits now and is what the lower limit below has to
    // remove, all four bytes of it.
    EXPECT_TRUE(t.setText(std::string("ab") + kSmile));
    t.setMaxLength(2);
    EXPECT_EQ(t.getText(), "ab") << "a lower limit cuts the text there is";
    // The text is already at its limit of 2, so nothing goes in and the result reports no change.
    EXPECT_FALSE(t.insert("c"));
}

// The characters are 1, 4, 2 and 3 bytes long, so the text shrinks from 10 bytes to 7, 5, 1 and 0.
// Removing single bytes would leave broken sequences, which the check in the loop would catch.
TEST(EditText, BackspaceRemovesOneWholeCharacter) {
    EditText t;
    t.setText(std::string("a") + kSmile + kE + kEuro);
    const std::vector<std::string> after = {std::string("a") + kSmile + kE, std::string("a") + kSmile, "a", ""};
    for (const std::string& want : after) {
        EXPECT_TRUE(t.deleteBackward());
        EXPECT_EQ(t.getText(), want);
        EXPECT_TRUE(isWellFormed(t.getText()));
    }
    EXPECT_FALSE(t.deleteBackward()) << "nothing left";
}

// A carriage return with its line feed counts as one break, so "b\r\nc" gets one space or one
// "\n", not two. A lone carriage return is a break as well, and a tab turns into a space in both
// modes. The bytes c2 85 are a single character, U+0085, and go together.
TEST(EditText, LineBreaksAndControlCharactersFollowTheMode) {
    struct Case {
        bool multiLine;
        std::string in, want;
    } cases[] = {
        {false, "a\nb\r\nc\rd\te", "a b c d e"},
        {true, "a\nb\r\nc\rd\te", "a\nb\nc\nd e"},
        {true, "x\x01\x1b\x7f" "y\xc2\x85" "z", "xyz"},  // C0, escape, DEL and C1 controls go
    };
    for (const Case& c : cases) {
        EditText t;
        t.setMultiLine(c.multiLine);
        t.setText(c.in);
        EXPECT_EQ(t.getText(), c.want) << (c.multiLine ? "multi-line" : "single line");
    }
    EditText t;
    // Must come before setText: a single-line text would turn the break into a space on the way
    // in, and nothing would be left for the later switch to convert.
    t.setMultiLine(true);
    t.setText("one\ntwo");
    // Changing the mode also rewrites the text already held, so a single-line text never keeps a
    // break from before.
    t.setMultiLine(false);
    EXPECT_EQ(t.getText(), "one two");
}

// What counts is whether there is anything to see, committed or composed. Focus makes no
// difference, and text set by code hides the placeholder just as typing does.
TEST_F(EditBoxScene, PlaceholderShowsOnlyWhileTheBoxIsEmpty) {
    EditBox* box = addBox("mail", Vec2(240, 160));
    box->setPlaceholder("your e-mail");
    const Label* placeholder = box->getPlaceholderLabel();
    EXPECT_EQ(placeholder->getString(), "your e-mail");
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(box->getTextLabel()->getString(), "");
    h.tap(Vec2(240, 160));
    EXPECT_TRUE(placeholder->isVisible()) << "editing an empty box still shows it";
    keyboard.setComposition("k");
    EXPECT_FALSE(placeholder->isVisible()) << "a composition is something to see";
    keyboard.setComposition("");
    EXPECT_TRUE(placeholder->isVisible());
    h.type("a");
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(box->getTextLabel()->getString(), "a");
    keyboard.deleteBackward();
    EXPECT_TRUE(placeholder->isVisible());
    box->setText("set by the game");
    EXPECT_FALSE(placeholder->isVisible());
}

// The first box covers x 140 to 340 and y 200 to 240, the second the same x and y 80 to 120. The
// taps at (150, 225) and (330, 90) therefore land near the edges, which shows that the whole box
// takes a tap and not just its centre.
TEST_F(EditBoxScene, TapsMoveTheFocusBetweenBoxesAndOffThem) {
    EditBox* mail = addBox("mail", Vec2(240, 220));
    EditBox* message = addBox("message", Vec2(240, 100));
    EXPECT_FALSE(h.type("lost")) << "nothing has the focus yet";
    h.tap(Vec2(150, 225));
    EXPECT_TRUE(mail->isEditing());
    h.type("a@b.c");
    h.tap(Vec2(330, 90));
    EXPECT_FALSE(mail->isEditing());
    EXPECT_TRUE(message->isEditing());
    h.type("hi");
    h.tap(Vec2(20, 300));  // on nothing
    EXPECT_FALSE(message->isEditing());
    EXPECT_FALSE(h.type("lost"));
    EXPECT_EQ(keyboard.getFocus(), nullptr);
    EXPECT_EQ(mail->getText(), "a@b.c");
    EXPECT_EQ(message->getText(), "hi");
    // The box losing the focus reports its end before the next one reports its beginning, so a
    // delegate shared by both never has two boxes editing at once. The text typed without a focus
    // leaves no line.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"mail began", "mail text a@b.c", "mail ended", "message began",
                                                    "message text hi", "message ended"}));
    // A touch that starts in the box and ends outside it is no tap on it.
    h.drag(Vec2(240, 220), Vec2(240, 300));
    EXPECT_FALSE(mail->isEditing());
}

TEST_F(EditBoxScene, ATapOutsideStillReachesWhatIsThere) {
    addBox("mail", Vec2(240, 220));
    RefPtr<EventListenerTouchOneByOne> below = EventListenerTouchOneByOne::create();
    int heard = 0;
    // The comma counts the touch and then returns true, which claims it for this listener.
    below->onTouchBegan = [&](Touch*, Event*) { return ++heard, true; };
    scene->addTouchListener(below);
    h.tap(Vec2(240, 220));
    EXPECT_EQ(heard, 0) << "the box keeps a tap on it";
    // Below the box, whose lower edge is at y 200. The same tap ends the editing and is heard by
    // the listener, so losing the focus does not use the touch up.
    h.tap(Vec2(240, 50));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"mail began", "mail ended"}));
}

// An e-mail box behaves as a single-line one: return ends the editing first and is reported after
// that. In the multi-line box return is ordinary text, heard as a text change with "\n" at the end
// and not as a return. Typing "line two\nline three" in one go gives one call, not one for each
// line.
TEST_F(EditBoxScene, ReturnEndsASingleLineBoxAndBreaksTheLineOfAMultiLineOne) {
    EditBox* mail = addBox("mail", Vec2(240, 260), EditBox::InputMode::EmailAddress);
    EditBox* message = addBox("message", Vec2(240, 120), EditBox::InputMode::MultiLine, Size(200, 100));
    mail->beginEditing();
    h.type("me@here");
    keyboard.pressReturn();
    EXPECT_FALSE(mail->isEditing());
    EXPECT_EQ(mail->getText(), "me@here");
    message->beginEditing();
    h.type("line one");
    keyboard.pressReturn();
    h.type("line two\nline three");
    EXPECT_TRUE(message->isEditing());
    EXPECT_EQ(message->getText(), "line one\nline two\nline three");
    EXPECT_EQ(message->getTextLabel()->getStringNumLines(), 3);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"mail began", "mail text me@here", "mail ended", "mail return",
                                                    "message began", "message text line one", "message text line one\n",
                                                    "message text line one\nline two\nline three"}));
}

// The text goes from "12" to "1" and there is one report. Text set by code is not reported, the
// "3" finds the box full, and the last backspace comes after the editing has ended, so none of
// these reaches the delegate.
TEST_F(EditBoxScene, TheDelegateHearsOnlyRealChanges) {
    EditBox* box = addBox("pin", Vec2(240, 160));
    box->setMaxLength(2);
    box->setText("12");
    box->beginEditing();
    h.type("3");           // full: nothing changes
    keyboard.deleteBackward();
    box->endEditing();
    keyboard.deleteBackward();  // no longer editing
    EXPECT_EQ(box->getText(), "1");
    EXPECT_EQ(log.take(), (std::vector<std::string>{"pin began", "pin text 1", "pin ended"}));
}

TEST_F(EditBoxScene, CompositionShowsUnderlinedButIsNotCommitted) {
    const std::string kappa = "\xce\xba", alpha = "\xce\xb1";  // an input method's letters
    const std::string da = "\xd0\xb4\xd0\xb0";          // да: what it commits
    EditBox* box = addBox("name", Vec2(240, 160));
    // Leaves two places after "ab", which the committed text further down fills exactly.
    box->setMaxLength(4);
    box->beginEditing();
    h.type("ab");
    keyboard.setComposition(kappa + alpha);
    EXPECT_EQ(box->getText(), "ab");
    EXPECT_EQ(box->getComposition(), kappa + alpha);
    EXPECT_EQ(box->getTextLabel()->getString(), "ab" + kappa + alpha);
    const LayerColor* underline = box->getCompositionUnderline();
    ASSERT_TRUE(underline->isVisible());
    // Under the composition, not under "ab".
    float abRight = 0;
    // Picks out the glyphs of "ab" by their index in the text and keeps the rightmost edge among
    // them.
    for (const PlacedGlyph& g : box->getTextLabel()->getGlyphs())
        if (g.index < 2) abRight = std::max(abRight, g.position.x + g.metrics.width);
    // Glyph positions are relative to the label and the underline's to the box, hence the padding.
    // The 1 allows for rounding.
    EXPECT_GE(underline->getPositionX(), EditBox::kPadding + abRight - 1);
    EXPECT_GT(underline->getContentSize().width, 4);
    // Committing replaces the composition instead of adding to it. Two places are free, so both
    // letters go in and "xyz" is dropped.
    keyboard.insertText(da + "xyz");
    EXPECT_EQ(box->getText(), "ab" + da) << "committed and cut at the limit";
    EXPECT_EQ(box->getComposition(), "");
    EXPECT_FALSE(underline->isVisible());
    keyboard.setComposition("q");
    box->endEditing();
    EXPECT_EQ(box->getComposition(), "") << "an unfinished composition goes with the editing";
    EXPECT_EQ(box->getText(), "ab" + da);
}

// The caret is shown for half a second and hidden for the next, counted from the start of the
// editing or the last typing.
TEST_F(EditBoxScene, CaretBlinksOnTheClockAndFollowsTheText) {
    EditBox* box = addBox("mail", Vec2(240, 160));
    const LayerColor* caret = box->getCaret();
    EXPECT_FALSE(caret->isVisible());
    box->beginEditing();
    const float startX = caret->getPositionX();
    struct Step {
        double advance;
        bool shown;
    };
    // The steps add up to 0.4, 0.6, 1.1 and 1.6 seconds. They stay clear of the changes at 0.5,
    // 1.0 and 1.5, so small errors in adding the times cannot tip a result.
    for (const Step& s : {Step{0.4, true}, Step{0.2, false}, Step{0.5, true}, Step{0.5, false}}) {
        h.advance(s.advance);
        EXPECT_EQ(caret->isVisible(), s.shown) << "at " << h.now();
    }
    // Typed while the caret is hidden, at 1.6 seconds, so seeing it again must come from the
    // typing and not from the blink.
    h.type("w");
    EXPECT_TRUE(caret->isVisible()) << "typing shows it again";
    EXPECT_GT(caret->getPositionX(), startX + 5);
    h.advance(0.4);
    EXPECT_TRUE(caret->isVisible()) << "and starts its blink afresh";
    box->endEditing();
    h.advance(0.5);
    EXPECT_FALSE(caret->isVisible());
}

// Sixty characters are far more than either box can show. The caret is compared in world
// coordinates because it moves with the scrolled text inside the box.
TEST_F(EditBoxScene, LongTextScrollsTheCaretIntoViewAndStaysClipped) {
    EditBox* line = addBox("line", Vec2(240, 250));
    EditBox* lines = addBox("lines", Vec2(240, 100), EditBox::InputMode::MultiLine, Size(200, 80));
    for (EditBox* box : {line, lines}) {
        // In the second round this also takes the focus from the first box, which is how that one
        // stops being edited before the checks at the end.
        box->beginEditing();
        for (int i = 0; i < 12; ++i) h.type("word ");
        const Rect boxInWorld = box->getBoundingBox();
        const Vec2 caret = box->getCaret()->convertToWorldSpace(Vec2());
        EXPECT_LE(caret.x, boxInWorld.getMaxX() - EditBox::kPadding) << box->getName();
        EXPECT_GE(caret.y, boxInWorld.getMinY()) << box->getName();
        EXPECT_GE(caret.x, boxInWorld.getMinX()) << box->getName();
        EXPECT_LE(caret.y, boxInWorld.getMaxY()) << box->getName();
    }
    EXPECT_EQ(line->getTextLabel()->getStringNumLines(), 1);
    EXPECT_GT(lines->getTextLabel()->getStringNumLines(), 3) << "wrapped at the box's width";
    // A box no longer edited shows the beginning of its text again.
    lines->endEditing();
    for (EditBox* box : {line, lines}) {
        const Label* text = box->getTextLabel();
        // The y axis points up, so the label's top left corner is at its full height, not at zero.
        const Vec2 topLeft = text->convertToWorldSpace(Vec2(0, text->getContentSize().height));
        EXPECT_FLOAT_EQ(topLeft.x, box->getBoundingBox().getMinX() + EditBox::kPadding) << box->getName();
        EXPECT_LE(topLeft.y, box->getBoundingBox().getMaxY()) << box->getName();
    }
}

TEST_F(EditBoxScene, ABoxThatIsNoLongerShownTakesNoInput) {
    EditBox* box = addBox("mail", Vec2(240, 160));
    box->beginEditing();
    h.type("a");
    box->setVisible(false);
    // The state of the box is read after this key, so the test leaves open whether hiding the box
    // or the next key ends the editing.
    h.type("b");
    EXPECT_EQ(box->getText(), "a");
    EXPECT_FALSE(box->isEditing());
    box->setVisible(true);
    box->beginEditing();
    // Keeps the box alive once the scene lets go of it. Without this the checks through the raw
    // pointer below could read a destroyed object.
    RefPtr<EditBox> kept(box);
    box->removeFromParent();
    EXPECT_FALSE(box->isEditing()) << "leaving the scene ends the editing";
    EXPECT_EQ(keyboard.getFocus(), nullptr);
    // A box outside a scene refuses to start, and the log below shows that the refusal is not
    // reported as a beginning.
    EXPECT_FALSE(kept->beginEditing());
    EXPECT_EQ(log.take(), (std::vector<std::string>{"mail began", "mail text a", "mail ended", "mail began", "mail ended"}));
}

// The result tells the caller whether the key was used up: false leaves it free to act as the back
// key. Ending this way is reported as an end without a return.
TEST_F(EditBoxScene, EscapeEndsTheEditing) {
    EditBox* box = addBox("mail", Vec2(240, 160));
    EXPECT_FALSE(keyboard.cancel()) << "nothing to cancel: the key is the back key";
    box->beginEditing();
    EXPECT_TRUE(keyboard.cancel());
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(log.take(), (std::vector<std::string>{"mail began", "mail ended"}));
}
