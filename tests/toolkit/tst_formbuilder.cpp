// The form builder: a description that cannot be built as written is an
// error, and a row that says nothing keeps the control's own defaults.

#include "toolkit/controls/FormDescription.h"

#include <QTest>

#include <vector>

using namespace tintara;

namespace {

// Rows of ControlDesc describe controls by name and by a pointer to the form member that receives
// them. BuildForm takes such rows with a form and a client widget, and either fills the form's
// pointers or throws EFormDescription. One test runs faulty row lists through it and looks for the
// expected words in the error. The other two build valid rows and read the results back through
// the form, first with no settings given and then with many.
struct TestForm {
    TPanel* Panel = nullptr;
    TPanel* Inner = nullptr;
    TLabel* Label = nullptr;
    TScrollBar* Slider = nullptr;
    TBitBtn* Button = nullptr;
    TStatusBar* Bar = nullptr;
    TBevel* Bevel = nullptr;
    TImage* Image = nullptr;
    QPushButton* Push = nullptr;
    int clicks = 0;
    // Rows bind this as onClick or onChange through a member pointer, so the count shows which
    // form instance the handler ran on.
    void Click(QObject*) { ++clicks; }
};

using Row = ControlDesc<TestForm>;

struct BadDescription {
    const char* name;
    // Matched as a substring, so an entry may give the whole sentence or just the part about the
    // setting, such as "has no align".
    const char* says; // what the error names
    std::vector<Row> rows;
};

const std::vector<BadDescription>& BadDescriptions()
{
    // Built on the first call and shared afterwards, so an index taken while listing the cases
    // still finds the same entry when the test runs. ParentCreatedLater expects the same message
    // as a misspelt parent: a parent counts as existing only if its row comes earlier.
    // DuplicateName uses two different fields, so the name alone clashes. TwoStraySettings expects
    // both settings in one message, joined by "and".
    static const std::vector<BadDescription> cases = {
        {"MisspeltParent",
         "control Inner: its parent does not exist",
         {{.name = "Panel", .field = &TestForm::Panel},
          {.name = "Inner", .field = &TestForm::Inner, .parent = "Pannel"}}},
        {"ParentCreatedLater",
         "control Inner: its parent does not exist",
         {{.name = "Inner", .field = &TestForm::Inner, .parent = "Panel"},
          {.name = "Panel", .field = &TestForm::Panel}}},
        {"DuplicateName",
         "control Panel: the name is used twice",
         {{.name = "Panel", .field = &TestForm::Panel}, {.name = "Panel", .field = &TestForm::Inner}}},
        {"PanelWithLayout",
         "control Panel: this kind of control has no layout",
         {{.name = "Panel", .field = &TestForm::Panel, .layout = tlCenter}}},
        {"PanelWithDockAlign", "has no align", {{.name = "Panel", .field = &TestForm::Panel, .align = alLeft}}},
        {"PanelWithMax", "has no max", {{.name = "Panel", .field = &TestForm::Panel, .max = 255}}},
        {"LabelWithBevel",
         "has no bevelOuter",
         {{.name = "Label", .field = &TestForm::Label, .bevelOuter = bvLowered}}},
        {"LabelWithGlyph", "has no glyph", {{.name = "Label", .field = &TestForm::Label, .glyph = ":/x.bmp"}}},
        {"SliderWithCaption", "has no caption", {{.name = "Slider", .field = &TestForm::Slider, .caption = "x"}}},
        {"SliderWithOnClick",
         "has no onClick",
         {{.name = "Slider", .field = &TestForm::Slider, .onClick = &TestForm::Click}}},
        {"GlyphButtonWithColor", "has no color", {{.name = "Button", .field = &TestForm::Button, .color = clRed}}},
        {"GlyphButtonWithOnChange",
         "has no onChange",
         {{.name = "Button", .field = &TestForm::Button, .onChange = &TestForm::Click}}},
        {"StatusBarWithCaption", "has no caption", {{.name = "Bar", .field = &TestForm::Bar, .caption = "x"}}},
        {"BevelWithColor", "has no color", {{.name = "Bevel", .field = &TestForm::Bevel, .color = clRed}}},
        {"BevelWithOnClick",
         "has no onClick",
         {{.name = "Bevel", .field = &TestForm::Bevel, .onClick = &TestForm::Click}}},
        {"ImageWithShape", "has no shape", {{.name = "Image", .field = &TestForm::Image, .shape = bsFrame}}},
        {"PushButtonWithColor", "has no color", {{.name = "Push", .field = &TestForm::Push, .color = clRed}}},
        {"PushButtonWithGlyph", "has no glyph", {{.name = "Push", .field = &TestForm::Push, .glyph = ":/x.bmp"}}},
        {"TwoStraySettings",
         "has no alignment and largeChange",
         {{.name = "Push", .field = &TestForm::Push, .alignment = taCenter, .largeChange = 4}}},
    };
    return cases;
}

} // namespace

// Qt Test runs the private slots as tests, and calls the slot with the _data suffix first to
// supply rows to its namesake.
class TestFormBuilder : public QObject {
    Q_OBJECT

private slots:
    void badDescriptionIsAnError_data();
    void badDescriptionIsAnError();
    void rowWithoutSettingsKeepsControlDefaults();
    void rowSettingsReachTheControls();
};

void TestFormBuilder::badDescriptionIsAnError_data()
{
    // An int column needs no metatype registration, which a column of row vectors would.
    QTest::addColumn<int>("index");
    // The cast matters: the streamed value's type must match the column's declared type.
    for (std::size_t i = 0; i < BadDescriptions().size(); ++i)
        QTest::newRow(BadDescriptions()[i].name) << int(i);
}

// Every kind of control refuses what it does not have, and the error names
// the control and the setting as the row writes them.
void TestFormBuilder::badDescriptionIsAnError()
{
    QFETCH(int, index);
    const BadDescription& bad = BadDescriptions()[std::size_t(index)];
    TestForm form;
    QWidget client;
    // Stays empty if BuildForm accepts the rows. An empty message contains none of the expected
    // texts, so a missing error fails the check below.
    QString message;
    try {
        BuildForm<TestForm>(form, &client, bad.rows);
    } catch (const EFormDescription& error) {
        message = error.Message();
    }
    QVERIFY2(message.contains(QString::fromUtf8(bad.says)), qPrintable(message));
}

void TestFormBuilder::rowWithoutSettingsKeepsControlDefaults()
{
    const Row rows[] = {
        {.name = "Panel", .field = &TestForm::Panel},
        {.name = "Label", .field = &TestForm::Label},
        {.name = "Slider", .field = &TestForm::Slider},
    };
    TestForm form;
    QWidget client;
    BuildForm<TestForm>(form, &client, rows);

    // A panel made without the builder gives the control's own defaults for comparison. The
    // literal values after it also catch a change to those defaults themselves.
    TPanel reference(nullptr);
    QCOMPARE(form.Panel->BevelOuter(), reference.BevelOuter());
    QCOMPARE(form.Panel->BevelWidth(), reference.BevelWidth());
    QCOMPARE(form.Panel->BevelOuter(), bvRaised);
    QCOMPARE(form.Panel->BevelWidth(), 1);
    QCOMPARE(form.Panel->Alignment(), taCenter);

    QVERIFY(form.Label->AutoSize());
    QCOMPARE(form.Label->Alignment(), taLeftJustify);
    QCOMPARE(form.Label->Layout(), tlTop);

    QCOMPARE(form.Slider->maximum(), 100);
    QCOMPARE(form.Slider->SmallChange(), 1);
    QCOMPARE(form.Slider->LargeChange(), 1);
}

void TestFormBuilder::rowSettingsReachTheControls()
{
    // Many values differ from the defaults the previous test pins, so a setting that is dropped
    // shows up: bevelWidth is 2 against 1, max is 255 against 100. Panel comes before Label
    // because Label names it as parent.
    const Row rows[] = {
        {.name = "Panel",
         .field = &TestForm::Panel,
         .left = 4,
         .top = 5,
         .width = 60,
         .height = 30,
         .tag = 7,
         .color = clRed,
         .alignment = taRightJustify,
         .bevelOuter = bvLowered,
         .bevelWidth = 2,
         .caption = "P",
         .onClick = &TestForm::Click},
        {.name = "Label",
         .field = &TestForm::Label,
         .parent = "Panel",
         .left = 2,
         .top = 2,
         .width = 20,
         .height = 10,
         .alignment = taCenter,
         .layout = tlCenter,
         .autoSize = false,
         .caption = "L"},
        {.name = "Slider", .field = &TestForm::Slider, .max = 255, .largeChange = 16},
    };
    TestForm form;
    QWidget client;
    BuildForm<TestForm>(form, &client, rows);

    QCOMPARE(form.Panel->geometry(), QRect(4, 5, 60, 30));
    QCOMPARE(TagOf(form.Panel), 7);
    QCOMPARE(form.Panel->Color(), clRed);
    QCOMPARE(form.Panel->Alignment(), taRightJustify);
    QCOMPARE(form.Panel->BevelOuter(), bvLowered);
    QCOMPARE(form.Panel->BevelWidth(), 2);
    QCOMPARE(form.Panel->Caption(), QStringLiteral("P"));
    // Calls the stored handler directly, with no mouse event; clicks going from 0 to 1 proves it
    // was bound to this form.
    form.Panel->OnClick(form.Panel);
    QCOMPARE(form.clicks, 1);

    QCOMPARE(form.Label->parentWidget(), form.Panel);
    QCOMPARE(form.Label->Alignment(), taCenter);
    QCOMPARE(form.Label->Layout(), tlCenter);
    QVERIFY(!form.Label->AutoSize());
    // Checked together with autoSize = false, so that the row's 20 by 10 stands and is not
    // replaced by a size taken from the caption.
    QCOMPARE(form.Label->size(), QSize(20, 10));

    QCOMPARE(form.Slider->maximum(), 255);
    QCOMPARE(form.Slider->LargeChange(), 16);
    // The row leaves smallChange out, so it keeps its default of 1 even though largeChange beside
    // it was set to 16.
    QCOMPARE(form.Slider->SmallChange(), 1);
}

// Supplies main with the application object that must exist before a QWidget is constructed.
QTEST_MAIN(TestFormBuilder)
#include "tst_formbuilder.moc"
