// The form builder: a description that cannot be built as written is an
// error, and a row that says nothing keeps the control's own defaults.

#include "toolkit/FormDescription.h"

#include <QTest>

#include <vector>

using namespace tintara;

namespace {

// Checks BuildForm from two sides: descriptions it has to refuse with EFormDescription, and
// descriptions it has to carry out. TestForm is the object being built: each row points at one of
// its control members, and the tests read the finished controls through those members. The refused
// descriptions sit in one static list, which the data function and its test both address by index.
// Every test makes its own form and client widget, so nothing built in one shows up in another.
struct TestForm {
    TPanel* Panel = nullptr;
    TPanel* Inner = nullptr;
    TLabel* Label = nullptr;
    TScrollBar* Slider = nullptr;
    TBitBtn* Button = nullptr;
    int clicks = 0;
    void Click(QObject*) { ++clicks; }
};

using Row = ControlDesc<TestForm>;

// One refused description. The name becomes the tag of the test row, so a failure report tells
// which case was accepted.
struct BadDescription {
    const char* name;
    std::vector<Row> rows;
};

const std::vector<BadDescription>& BadDescriptions()
{
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid between the data function and the test. In ParentCreatedLater both names are right and
    // only the order is wrong. DuplicateName uses two different fields, so that the name alone
    // clashes.
    static const std::vector<BadDescription> cases = {
        {"MisspeltParent",
         {{.name = "Panel", .field = &TestForm::Panel},
          {.name = "Inner", .field = &TestForm::Inner, .parent = "Pannel"}}},
        {"ParentCreatedLater",
         {{.name = "Inner", .field = &TestForm::Inner, .parent = "Panel"},
          {.name = "Panel", .field = &TestForm::Panel}}},
        {"DuplicateName",
         {{.name = "Panel", .field = &TestForm::Panel}, {.name = "Panel", .field = &TestForm::Inner}}},
        {"LabelWithBevel", {{.name = "Label", .field = &TestForm::Label, .bevelOuter = bvLowered}}},
        {"PanelWithLayout", {{.name = "Panel", .field = &TestForm::Panel, .layout = tlCenter}}},
        {"PanelWithDockAlign", {{.name = "Panel", .field = &TestForm::Panel, .align = alLeft}}},
        {"SliderWithCaption", {{.name = "Slider", .field = &TestForm::Slider, .caption = "x"}}},
        {"SliderWithOnClick", {{.name = "Slider", .field = &TestForm::Slider, .onClick = &TestForm::Click}}},
        {"ButtonWithColor", {{.name = "Button", .field = &TestForm::Button, .color = clRed}}},
        {"ButtonWithOnChange", {{.name = "Button", .field = &TestForm::Button, .onChange = &TestForm::Click}}},
        {"PanelWithMax", {{.name = "Panel", .field = &TestForm::Panel, .max = 255}}},
    };
    return cases;
}

} // namespace

class TestFormBuilder : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot of the same name without _data and calls it first to fill
    // the table.
    void badDescriptionIsAnError_data();
    void badDescriptionIsAnError();
    void rowWithoutSettingsKeepsControlDefaults();
    void rowSettingsReachTheControls();
};

void TestFormBuilder::badDescriptionIsAnError_data()
{
    // Only the position in the list goes through the table; the rows themselves are looked up
    // again by the test.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < BadDescriptions().size(); ++i)
        QTest::newRow(BadDescriptions()[i].name) << int(i);
}

void TestFormBuilder::badDescriptionIsAnError()
{
    QFETCH(int, index);
    const std::vector<Row>& rows = BadDescriptions()[std::size_t(index)].rows;
    TestForm form;
    QWidget client;
    // Passes only for this exception type; building without an exception fails the test as well.
    QVERIFY_THROWS_EXCEPTION(EFormDescription, BuildForm<TestForm>(form, &client, rows));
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

    // A panel made without the builder shows what an untouched one looks like. The fixed values
    // below are needed too, since both panels would follow a changed default together.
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
    // Panel has to come before Label, which names it as its parent.
    const Row rows[] = {
        {.name = "Panel", .field = &TestForm::Panel, .left = 4, .top = 5, .width = 60, .height = 30, .tag = 7,
         .color = clRed, .alignment = taRightJustify, .bevelOuter = bvLowered, .bevelWidth = 2, .caption = "P",
         .onClick = &TestForm::Click},
        {.name = "Label", .field = &TestForm::Label, .parent = "Panel", .left = 2, .top = 2, .width = 20,
         .height = 10, .alignment = taCenter, .layout = tlCenter, .autoSize = false, .caption = "L"},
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
    // Called directly, without a mouse event: the row gave a pointer to a member, and the count
    // going from 0 to 1 shows it was bound to this form.
    form.Panel->OnClick(form.Panel);
    QCOMPARE(form.clicks, 1);

    QCOMPARE(form.Label->parentWidget(), form.Panel);
    QCOMPARE(form.Label->Alignment(), taCenter);
    QCOMPARE(form.Label->Layout(), tlCenter);
    QVERIFY(!form.Label->AutoSize());
    // With autoSize off the size is the row's own and not one fitted to the caption.
    QCOMPARE(form.Label->size(), QSize(20, 10));

    QCOMPARE(form.Slider->maximum(), 255);
    QCOMPARE(form.Slider->LargeChange(), 16);
    // Not set in the row, so it keeps its default beside the two settings that were.
    QCOMPARE(form.Slider->SmallChange(), 1);
}

QTEST_MAIN(TestFormBuilder)
#include "tst_formbuilder.moc"
