/*
 * Tests the cookbook screen from notes to pixels' worth of state: which layout shows, what its
 * texts and picture hold, and which page buttons are active. The Book fixture builds the screen as
 * a scene load does; a test then presses the list button or calls the manager, and reads the
 * result back through the layouts, Buttons and Cells. Notes are shared by pointer between the
 * fixture and its list, so a test may change a note before opening it. The later tests feed faulty
 * content and check that each problem is logged once while the book keeps working.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "game/cookbook/CookbookContentManager.h"
#include "game/cookbook/CookbookLayout.h"
#include "game/cookbook/CookbookList.h"
#include "game/cookbook/CookbookListItem.h"
#include "game/cookbook/CookbookNoteData.h"
#include "game/framework/CanvasDisplayManager.h"
#include "game/framework/SingletonManager.h"
#include "tests/game/HudFixture.h"
#include "tests/game/SceneBuilding.h"

namespace simmer::hud_test {
namespace {

using Type = CookbookPageType;

// The order matters: Book creates its layouts in this order, and the first one is the manager's
// current layout before anything is shown.
const std::vector<Type> kAllTypes = {Type::Title100Description100,
                                     Type::Title100ImageLeft30Description70,
                                     Type::Title100Description50Description50,
                                     Type::ImageLeft30FullHeightTitle70Description70,
                                     Type::ImageLeft50FullHeightTitle50Description50,
                                     Type::Title100ListGrid};

// How many description texts Book gives a layout of this type: none for the grid, two for the page
// with two half-width columns, one for the rest. The layout test also cuts its descriptions to
// this number, so a new page type needs its place here.
int ColumnsOf(Type type) {
    if (type == Type::Title100ListGrid) return 0;
    return type == Type::Title100Description50Description50 ? 2 : 1;
}
bool HasImage(Type type) {
    return type == Type::Title100ImageLeft30Description70 || type == Type::ImageLeft30FullHeightTitle70Description70 ||
           type == Type::ImageLeft50FullHeightTitle50Description50;
}

// Page titles count from 1 while page indexes count from 0, so index 2 of "Adobo" reads "Adobo
// page 3". Zero pages gives an empty note, which the error tests rely on.
CookbookNoteData* Note(const std::string& name, int pages, Type type = Type::Title100Description100) {
    auto* note = Assets::Create<CookbookNoteData>(name);
    note->displayName = name + " note";
    for (int i = 0; i < pages; ++i) {
        CookbookPageData page;
        page.pageType = type;
        page.title = name + " page " + std::to_string(i + 1);
        page.description = {"About " + name};
        note->pages.push_back(page);
    }
    return note;
}

// The cookbook screen: a manager with a layout of each of `types` among its
// children (the grid one with `cells` cells), the four page buttons, and a
// list button holding `noteCount` notes of one page each.
struct Book : HudRun {
    CookbookContentManager* manager = nullptr;
    std::vector<CookbookLayout*> layouts;
    CookbookList* list = nullptr;
    SceneObject* regularNext = nullptr;
    SceneObject* regularPrevious = nullptr;
    SceneObject* gridNext = nullptr;
    SceneObject* gridPrevious = nullptr;
    std::vector<CookbookNoteData*> notes;

    explicit Book(int cells = 4, int noteCount = 10, const std::vector<Type>& types = kAllTypes) {
        // Names start at 1, so notes[5] is "Dish6", shown as "Dish6 note". The notes exist before
        // the scene is built because the list takes them over inside the build.
        for (int i = 0; i < noteCount; ++i) notes.push_back(Note("Dish" + std::to_string(i + 1), 1));
        // The build captures by reference and fills the fixture's pointers, so it has to run
        // before this constructor returns, as it does here. The manager is added before its
        // layouts, which works because a load creates all objects first and makes the calls
        // afterwards.
        testing::LoadBuiltScene(run, "Cookbook", [&](Scene& s) {
            SceneObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            SceneObject* book = UiObject(s, "Book", canvas);
            manager = book->AddComponent<CookbookContentManager>();
            for (Type type : types) {
                // Each layout object bears its type's name, which is how the error about a grid
                // without cells comes to start with "Title100ListGrid:".
                SceneObject* o = UiObject(s, EnumToString(type), book);
                o->AddComponent<CanvasGroup>();
                o->AddComponent<CanvasDisplayManager>();
                auto* layout = o->AddComponent<CookbookLayout>();
                layout->pageType = type;
                layout->title = UiObject(s, "Title", o)->AddComponent<Text>();
                for (int c = 0; c < ColumnsOf(type); ++c) {
                    layout->description.emplace_back(
                        UiObject(s, "Column" + std::to_string(c), o)->AddComponent<Text>());
                }
                if (HasImage(type)) layout->image = UiObject(s, "Image", o)->AddComponent<Image>();
                if (type == Type::Title100ListGrid) {
                    SceneObject* grid = UiObject(s, "Grid", o);
                    layout->gridContainer = grid;
                    // With `cells` at 0 the container is still set but stays empty, which is the
                    // case of a grid that has nowhere to show notes.
                    for (int c = 0; c < cells; ++c) {
                        SceneObject* cell = UiObject(s, "Cell" + std::to_string(c), grid);
                        cell->AddComponent<Image>();
                        cell->AddComponent<Button>();
                        auto* item = cell->AddComponent<CookbookListItem>();
                        item->displayNameText = UiObject(s, "Name", cell)->AddComponent<Text>();
                    }
                }
                layouts.push_back(layout);
            }
            auto button = [&](const char* name) {
                SceneObject* o = UiObject(s, name, canvas);
                o->AddComponent<Image>();
                o->AddComponent<Button>();
                return o;
            };
            regularNext = button("RegularNext");
            regularPrevious = button("RegularPrevious");
            gridNext = button("GridNext");
            gridPrevious = button("GridPrevious");
            manager->regularNextButton = regularNext;
            manager->regularPreviousButton = regularPrevious;
            manager->gridNextButton = gridNext;
            manager->gridPreviousButton = gridPrevious;
            list = button("Soups")->AddComponent<CookbookList>();
            // Copies the pointers, not the notes: a page pushed onto book.notes[5] later is also
            // seen through the list.
            list->notes = notes;
        });
        // One step passes before the test body, so the checks start from a screen that has been
        // through a frame.
        run.Step();
    }

    // Null when the fixture was built without this type, so a test that leaves a layout out must
    // not dereference the result for it.
    CookbookLayout* Layout(Type type) const {
        for (CookbookLayout* layout : layouts) {
            if (layout->PageType() == type) return layout;
        }
        return nullptr;
    }
    // A layout counts as shown at full alpha exactly; its object's active flag is not consulted,
    // unlike for the buttons and cells below.
    static bool Shown(const CookbookLayout* layout) { return layout->Owner().GetComponent<CanvasGroup>()->alpha == 1; }
    std::vector<bool> Buttons() const {
        return {regularPrevious->ActiveSelf(), regularNext->ActiveSelf(), gridPrevious->ActiveSelf(),
                gridNext->ActiveSelf()};
    }
    // The names in the grid's active cells, in order.
    std::vector<std::string> Cells() const {
        std::vector<std::string> names;
        // The last page of a list may fill only part of the grid. Cells without a note are
        // inactive and left out: 10 notes in 4 cells give two names on the third page.
        for (const Ref<CookbookListItem>& item : Layout(Type::Title100ListGrid)->GridItems()) {
            if (item->Owner().ActiveSelf()) names.push_back(item->displayNameText->text);
        }
        return names;
    }
    // `from` is an index into `notes`, and from + count must not pass its end. NoteNames(8, 2)
    // gives "Dish9 note" and "Dish10 note"; a count of 0 gives an empty list.
    std::vector<std::string> NoteNames(int from, int count) const {
        std::vector<std::string> names;
        for (int i = from; i < from + count; ++i) names.push_back(notes[static_cast<std::size_t>(i)]->displayName);
        return names;
    }
    // Goes through the button's click, so the path from the list to the manager is tested too.
    void PressList() { list->GetComponent<Button>()->Click(); }
};

// Buttons() order: regular previous, regular next, grid previous, grid next.
using Shown = std::vector<bool>;

TEST(CookbookContentManager, StartsWithEveryLayoutAndButtonHidden) {
    Book book;
    EXPECT_EQ(SingletonManager::GetInstance<CookbookContentManager>(), book.manager);
    // The manager already has a current layout, the first among its children, though none is
    // visible yet. Being current and being shown are separate states.
    EXPECT_EQ(book.manager->CurrentLayout(), book.layouts.front());
    for (CookbookLayout* layout : book.layouts) EXPECT_FALSE(Book::Shown(layout)) << layout->Name();
    EXPECT_EQ(book.Buttons(), (Shown{false, false, false, false}));
    // Disabling the manager must also take it out of the singleton registry, or a lookup would
    // still find it.
    book.manager->SetEnabled(false);
    EXPECT_EQ(SingletonManager::GetInstance<CookbookContentManager>(), nullptr);
}

TEST(CookbookContentManager, NotePagesShowOnlyTheButtonsThatLeadSomewhere) {
    struct Step {
        bool next;  // DisplayNextPage's argument
        int page;   // the page shown after it
        Shown buttons;
    };
    // `atFirst` stands last in each case's braces although it is checked first, before the steps
    // are played.
    struct Case {
        int pages;
        std::vector<Step> steps;  // after opening the note at its first page
        Shown atFirst;
    };
    const std::vector<Case> cases = {
        {1,
         {{true, 0, {false, false, false, false}}, {false, 0, {false, false, false, false}}},
         {false, false, false, false}},
        {3,
         {{true, 1, {true, true, false, false}},
          {true, 2, {true, false, false, false}},
          {true, 2, {true, false, false, false}},  // past the end: stays
          {false, 1, {true, true, false, false}},
          {false, 0, {false, true, false, false}},
          {false, 0, {false, true, false, false}}},  // before the start: stays
         {false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        // A fresh book for each case, so no page or button state carries over from the one before.
        Book book;
        CookbookNoteData* note = Note("Adobo", c.pages);
        book.manager->DisplayNote(note);
        EXPECT_EQ(book.manager->CurrentPage(), 0);
        EXPECT_EQ(book.Buttons(), c.atFirst);
        EXPECT_EQ(book.Layout(Type::Title100Description100)->title->text, "Adobo page 1");
        for (const Step& step : c.steps) {
            book.manager->DisplayNextPage(step.next);
            EXPECT_EQ(book.manager->CurrentPage(), step.page);
            EXPECT_EQ(book.Layout(Type::Title100Description100)->title->text,
                      "Adobo page " + std::to_string(step.page + 1));
            EXPECT_EQ(book.Buttons(), step.buttons);
        }
    }
}

// Steps forward through a list's grid pages and back again, checking names, page number and
// buttons, for lists that fill their last page exactly, partly or not at all.
TEST(CookbookContentManager, GridPagesHoldTheirShareOfTheListAndStopAtBothEnds) {
    struct Case {
        int notes;
        int cells;
        std::vector<int> perPage;
    };
    // Eight notes in four cells make two pages, not a third empty one. The empty list is written
    // as one page of zero notes, because the grid still opens on it.
    const std::vector<Case> cases = {
        {10, 4, {4, 4, 2}}, {8, 4, {4, 4}}, {3, 4, {3}}, {4, 4, {4}}, {0, 4, {0}},  // an empty list shows an empty grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.notes) + " notes in " + std::to_string(c.cells) + " cells");
        Book book(c.cells, c.notes);
        const int last = static_cast<int>(c.perPage.size()) - 1;
        // LastListPage answers -1 for an empty list, while `last` is 0 there because `perPage`
        // still has one entry. For 10 notes in 4 cells both are 2.
        EXPECT_EQ(book.manager->LastListPage(*book.list), c.notes == 0 ? -1 : last);
        book.PressList();
        EXPECT_TRUE(Book::Shown(book.Layout(Type::Title100ListGrid)));
        for (int page = 0; page <= last; ++page) {
            SCOPED_TRACE(page);
            // The first page is already open from the list button, so the call to go on starts
            // with the second.
            if (page > 0) book.manager->DisplayNextList(true);
            EXPECT_EQ(book.manager->CurrentPage(), page);
            // Page 2 of the 10-note case starts at note 2 * 4 = 8 and holds 2, so "Dish9 note" and
            // "Dish10 note" are expected.
            EXPECT_EQ(book.Cells(), book.NoteNames(page * c.cells, c.perPage[static_cast<std::size_t>(page)]));
            EXPECT_EQ(book.Buttons(), (Shown{false, false, page > 0, page < last}));
        }
        book.manager->DisplayNextList(true);  // past the last page: stays
        EXPECT_EQ(book.manager->CurrentPage(), last);
        // Starts one below the last page, since the book is still on the last one after the extra
        // press.
        for (int page = last - 1; page >= 0; --page) {
            book.manager->DisplayNextList(false);
            EXPECT_EQ(book.manager->CurrentPage(), page);
            EXPECT_EQ(book.Cells(), book.NoteNames(page * c.cells, c.perPage[static_cast<std::size_t>(page)]));
        }
        book.manager->DisplayNextList(false);  // before the first: stays
        EXPECT_EQ(book.manager->CurrentPage(), 0);
        // Back on the first page: next is offered if there is a second page, and previous is gone.
        EXPECT_EQ(book.Buttons(), (Shown{false, false, false, last > 0}));
    }
}

TEST(CookbookContentManager, ACellOpensItsNoteAtItsFirstPage) {
    Book book;
    // The second page makes the regular next button appear once the note is open, which sets this
    // note apart from its one-page neighbours.
    book.notes[5]->pages.push_back(book.notes[5]->pages.front());  // two pages
    book.PressList();
    book.manager->DisplayNextList(true);
    const auto& cells = book.Layout(Type::Title100ListGrid)->GridItems();
    // On grid page 1 with 4 cells, cell 1 holds note 1 * 4 + 1 = 5.
    EXPECT_EQ(cells[1]->Note(), book.notes[5]);
    cells[1]->GetComponent<Button>()->Click();
    EXPECT_EQ(book.manager->CurrentNote(), book.notes[5]);
    // The grid was on page 1 when the cell was pressed. The note must open at 0, so the grid's
    // page number may not carry over into it.
    EXPECT_EQ(book.manager->CurrentPage(), 0);
    EXPECT_EQ(book.Buttons(), (Shown{false, true, false, false}));
    EXPECT_TRUE(Book::Shown(book.Layout(Type::Title100Description100)));
    EXPECT_FALSE(Book::Shown(book.Layout(Type::Title100ListGrid)));
    // The list's button starts it over at its first grid page.
    book.PressList();
    EXPECT_EQ(book.manager->CurrentPage(), 0);
    EXPECT_EQ(book.Cells(), book.NoteNames(0, 4));
}

// The tab of the list on show reads as selected, also while a note opened from
// it is read; the other tab does not.
TEST(CookbookList, ItsSelectedLookShowsWhileItIsTheBooksCurrentList) {
    Book book;
    Scene& scene = book.list->Owner().GetScene();
    SceneObject* allTab = UiObject(scene, "AllNotes", book.list->Owner().Parent());
    allTab->AddComponent<Image>();
    allTab->AddComponent<Button>();
    auto* all = allTab->AddComponent<CookbookList>();
    // Both lists hold the same notes, so the selected tab has to follow from which list was
    // opened; the notes alone could not tell them apart.
    all->notes = book.notes;
    SceneObject* soupsLook = UiObject(scene, "Selected", &book.list->Owner());
    SceneObject* allLook = UiObject(scene, "Selected", allTab);
    book.list->selectedLook = soupsLook;
    all->selectedLook = allLook;
    // The second tab is added after the scene has loaded. This step gives it, and the looks just
    // assigned, a frame before the first check; the later checks also follow a step of their own.
    book.run.Step();
    EXPECT_FALSE(soupsLook->ActiveSelf()) << "no list shown yet";
    EXPECT_FALSE(allLook->ActiveSelf());

    all->GetComponent<Button>()->Click();
    book.run.Step();
    EXPECT_TRUE(allLook->ActiveSelf());
    EXPECT_FALSE(soupsLook->ActiveSelf());
    book.PressList();
    book.run.Step();
    EXPECT_TRUE(soupsLook->ActiveSelf());
    EXPECT_FALSE(allLook->ActiveSelf());
    // Opening a note hides the grid but leaves the current list in place, and the selected look
    // goes by that list.
    book.Layout(Type::Title100ListGrid)->GridItems()[0]->GetComponent<Button>()->Click();
    book.run.Step();
    EXPECT_TRUE(soupsLook->ActiveSelf()) << "a note opened from the list keeps its tab selected";
}

TEST(CookbookLayout, EachPageTypeFillsItsOwnLayout) {
    Book book;
    Sprite* picture = Assets::Create<Sprite>("Pot");
    for (Type type : kAllTypes) {
        // The grid layout is filled from a list of notes and not from a page's texts, so it has no
        // part in this loop.
        if (type == Type::Title100ListGrid) continue;
        SCOPED_TRACE(EnumToString(type));
        CookbookPageData page;
        page.pageType = type;
        page.title = "Sinigang";
        page.description = {"Sour", "Warm"};
        // Single-column types keep "Sour" and lose "Warm"; the two-column type keeps both.
        page.description.resize(static_cast<std::size_t>(ColumnsOf(type)));
        // A fractional size shows the rounding: 41.6 must become 42, where cutting off the
        // fraction would give 41.
        page.descriptionTextFontSize = 41.6f;
        page.image = picture;
        book.manager->DisplayPage(page);
        CookbookLayout* layout = book.Layout(type);
        EXPECT_EQ(book.manager->CurrentLayout(), layout);
        // Showing one layout must hide the one from the previous round, so all of them are checked
        // each time.
        for (CookbookLayout* other : book.layouts) EXPECT_EQ(Book::Shown(other), other == layout) << other->Name();
        EXPECT_EQ(layout->title->text, "Sinigang");
        for (std::size_t i = 0; i < layout->description.size(); ++i) {
            EXPECT_EQ(layout->description[i]->text, page.description[i]);
            EXPECT_EQ(layout->description[i]->fontSize, 42);
        }
        if (HasImage(type)) {
            EXPECT_EQ(layout->image->sprite, picture);
            EXPECT_TRUE(layout->image->Enabled());
        }
    }
    // A page without a picture leaves the image empty and undrawn.
    CookbookPageData plain;
    // This layout got a picture in the loop above, so the checks prove that the old sprite is
    // cleared and not merely that none was set.
    plain.pageType = Type::Title100ImageLeft30Description70;
    book.manager->DisplayPage(plain);
    EXPECT_EQ(book.Layout(plain.pageType)->image->sprite, nullptr);
    EXPECT_FALSE(book.Layout(plain.pageType)->image->Enabled());
}

TEST(CookbookLayout, TwoColumnsTakeTheirDescriptionsInOrderAndAMissingOneStaysEmpty) {
    Book book;
    CookbookLayout* columns = book.Layout(Type::Title100Description50Description50);
    CookbookPageData page;
    page.pageType = Type::Title100Description50Description50;
    page.description = {"Ingredients", "Steps"};
    book.manager->DisplayPage(page);
    EXPECT_EQ(columns->description[0]->text, "Ingredients");
    EXPECT_EQ(columns->description[1]->text, "Steps");
    // The page sets no font size, so 36 is what the default comes to.
    EXPECT_EQ(columns->description[0]->fontSize, 36);
    // The same layout is filled a second time with one description fewer. The second column must
    // drop the "Steps" left from the first page.
    page.description = {"Only one"};
    book.manager->DisplayPage(page);
    EXPECT_EQ(columns->description[0]->text, "Only one");
    EXPECT_EQ(columns->description[1]->text, "");
}

TEST(CookbookLayout, MoreThanTwoDescriptionsLeaveOnlyTheTitleAndSaySo) {
    const std::string error =
        "Current layout styles only support two description columns; Either limit descriptions to two or create new "
        "layout type.";
    Book book;
    CookbookPageData page;
    // A one-column layout with a picture: it shows that both the description and the image are
    // left out when there are too many descriptions, while the title is still written.
    page.pageType = Type::Title100ImageLeft30Description70;
    page.title = "Kare-kare";
    page.description = {"One", "Two", "Three"};
    page.image = Assets::Create<Sprite>("Peanuts");
    // Expected errors are announced before the call that logs them.
    book.run.ExpectError(error);
    book.manager->DisplayPage(page);
    CookbookLayout* layout = book.Layout(page.pageType);
    EXPECT_TRUE(book.run.Logged(error));
    EXPECT_EQ(layout->title->text, "Kare-kare");
    EXPECT_EQ(layout->description[0]->text, "");
    EXPECT_EQ(layout->image->sprite, nullptr);
    // The faulty page still opens its layout, so the reader sees the title and not a blank book.
    EXPECT_TRUE(Book::Shown(layout));
}

TEST(CookbookContentManager, ANoteWithoutPagesIsReportedOnceAndTheBookStaysAsItWas) {
    Book book;
    CookbookNoteData* good = Note("Tinola", 2);
    book.manager->DisplayNote(good);
    // Moves to the second page first. Had the book stayed on page 0, a reset to the start would
    // look the same as no change.
    book.manager->DisplayNextPage(true);
    CookbookNoteData* empty = Note("Blank", 0);
    book.run.ExpectError("Blank: No pages in this note");
    // The empty note is opened twice because the message may appear just once for it.
    book.manager->DisplayNote(empty);
    book.manager->DisplayNote(empty);
    EXPECT_EQ(book.run.CountLogged("Blank: No pages in this note"), 1u);
    EXPECT_EQ(book.manager->CurrentNote(), good);
    EXPECT_EQ(book.manager->CurrentPage(), 1);
    EXPECT_EQ(book.Layout(Type::Title100Description100)->title->text, "Tinola page 2");
    // Still the buttons of the last of two pages: previous and nothing else.
    EXPECT_EQ(book.Buttons(), (Shown{true, false, false, false}));
}

TEST(CookbookContentManager, APageTypeWithoutALayoutIsReportedOnceAndTheNoteGoesOn) {
    // A screen without the half-image layout, and a type past the last one.
    Book book(
        4, 10,
        {Type::Title100Description100, Type::Title100ImageLeft30Description70, Type::Title100Description50Description50,
         Type::ImageLeft30FullHeightTitle70Description70, Type::Title100ListGrid});
    CookbookNoteData* note = Note("Pancit", 4);
    // Past the six named types, so the value has no name and the message shows the number. Pages 0
    // and 3 keep a type that has a layout.
    note->pages[1].pageType = static_cast<Type>(9);
    note->pages[2].pageType = Type::ImageLeft50FullHeightTitle50Description50;
    book.run.ExpectError("Cookbook: No layout for the page type 9");
    book.run.ExpectError("Cookbook: No layout for the page type ImageLeft50FullHeightTitle50Description50");
    // The message starts with the owner's name, so the object is renamed from "Book" to match the
    // errors expected above.
    book.manager->Owner().SetName("Cookbook");
    book.manager->DisplayNote(note);
    // The second round walks the same pages again, to show that a type already reported stays
    // quiet.
    for (int round = 0; round < 2; ++round) {
        book.manager->DisplayNextPage(true);
        // With no layout to show, everything is hidden and the current layout is null, yet the
        // page still counts: both buttons remain, so the reader can get past it.
        EXPECT_EQ(book.manager->CurrentLayout(), nullptr);
        for (CookbookLayout* layout : book.layouts) EXPECT_FALSE(Book::Shown(layout)) << layout->Name();
        EXPECT_EQ(book.Buttons(), (Shown{true, true, false, false}));
        // From index 1 through the other page without a layout, index 2, to index 3, which can be
        // shown again.
        book.manager->DisplayNextPage(true);
        book.manager->DisplayNextPage(true);
        EXPECT_EQ(book.manager->CurrentPage(), 3);
        EXPECT_TRUE(Book::Shown(book.Layout(Type::Title100Description100)));
        EXPECT_EQ(book.Layout(Type::Title100Description100)->title->text, "Pancit page 4");
        // Takes the note back to its first page, so the next round starts where the first did.
        book.manager->DisplayNote(note);
    }
    EXPECT_EQ(book.run.CountLogged("Cookbook: No layout for the page type 9"), 1u);
}

TEST(CookbookContentManager, AGridWithoutCellsShowsNoPagesAndSaysSoOnce) {
    // No cells but five notes: the list has something to show and the grid has no room for any of
    // it.
    Book book(0, 5);
    book.run.ExpectError("Title100ListGrid: No CookbookListItem under its gridContainer to show notes in");
    book.PressList();
    book.PressList();
    EXPECT_EQ(book.run.CountLogged("Title100ListGrid: No CookbookListItem under its gridContainer to show notes in"),
              1u);
    EXPECT_EQ(book.Buttons(), (Shown{false, false, false, false}));
    // Going on must have no effect either: with no cells there are no pages, and the number stays
    // at 0.
    book.manager->DisplayNextList(true);
    EXPECT_EQ(book.manager->CurrentPage(), 0);
}

TEST(CookbookListItem, LockedSetsWhetherItsButtonCanBePressed) {
    Book book;
    CookbookListItem* cell = book.Layout(Type::Title100ListGrid)->GridItems()[0].Get();
    auto* button = cell->GetComponent<Button>();
    cell->SetLocked(false);
    EXPECT_FALSE(button->interactable);
    cell->SetLocked(true);
    EXPECT_TRUE(cell->Locked());
    EXPECT_TRUE(button->interactable);
}

TEST(CookbookNoteData, ContentFaultsAreReportedAsTheNoteLoads) {
    HudRun hud;
    // The content form of a note: the page type is given by its name in text, and the fields are
    // read back below as an enum value, strings and a number.
    AssetDatabase::LoadText("Adobo", R"({ "class": "CookbookNoteData", "displayName": "Adobo", "pages": [
        { "pageType": "Title100Description50Description50", "title": "Adobo", "description": ["Vinegar", "Soy"],
          "descriptionTextFontSize": 40 } ] })",
                            "Adobo.asset.json");
    auto* adobo = AssetDatabase::Get<CookbookNoteData>("Adobo");
    ASSERT_NE(adobo, nullptr);
    ASSERT_EQ(adobo->pages.size(), 1u);
    EXPECT_EQ(adobo->pages[0].pageType, Type::Title100Description50Description50);
    EXPECT_EQ(adobo->pages[0].description, (std::vector<std::string>{"Vinegar", "Soy"}));
    EXPECT_EQ(adobo->pages[0].descriptionTextFontSize, 40);

    // The order is that of the three loads below, since the logged lines are compared as a whole
    // list. Each message gives the source name and the path inside it to the faulty value.
    const std::vector<std::string> errors = {
        "Blank.asset.json: /pages: Blank: No pages in this note",
        "Crowded.asset.json: /pages/0/description: a page has at most two description columns, found 3",
        "Odd.asset.json: /pages/0/pageType: expected one of Title100Description100, Title100ImageLeft30Description70, "
        "Title100Description50Description50, ImageLeft30FullHeightTitle70Description70, "
        "ImageLeft50FullHeightTitle50Description50, Title100ListGrid, found the number 7",
    };
    for (const auto& error : errors) hud.run.ExpectError(error);
    // Marks the end of the log so far, so the comparison covers what the three loads write and
    // nothing earlier.
    const std::size_t before = hud.run.LineCount();
    AssetDatabase::LoadText("Blank", R"({ "class": "CookbookNoteData", "displayName": "Blank", "pages": [] })",
                            "Blank.asset.json");
    // Title, page type and display name are missing here as well, but the exact comparison shows
    // that just the third description is reported.
    AssetDatabase::LoadText("Crowded",
                            R"({ "class": "CookbookNoteData", "pages": [ { "description": ["a", "b", "c"] } ] })",
                            "Crowded.asset.json");
    // A number is refused even though the type is an enum; the content has to use one of the
    // names.
    AssetDatabase::LoadText("Odd", R"({ "class": "CookbookNoteData", "pages": [ { "pageType": 7 } ] })",
                            "Odd.asset.json");
    EXPECT_EQ(hud.run.LinesSince(before), errors);
    // Reported as it loaded: opening it says nothing more.
    auto* blank = AssetDatabase::Get<CookbookNoteData>("Blank");
    // The faulty note was reported but can still be fetched, so the screen must cope with being
    // handed it.
    ASSERT_NE(blank, nullptr);
    // This manager has no layouts, which brings an error of its own on the first step. The log is
    // marked again after that step, so the message does not count against opening the note.
    auto* manager = hud.run.NewScene().CreateObject("Book")->AddComponent<CookbookContentManager>();
    hud.run.ExpectError("Book: No CookbookLayout among its children to show pages in");
    hud.run.Step();
    const std::size_t opened = hud.run.LineCount();
    manager->DisplayNote(blank);
    EXPECT_EQ(hud.run.LinesSince(opened), std::vector<std::string>{});
}

}  // namespace
}  // namespace simmer::hud_test
