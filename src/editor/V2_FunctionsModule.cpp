/*
 * Switches the main window's edit area between its views and lays them out from the current window
 * sizes. OrganizeEdit records the chosen view in the session, hides the others by making them
 * invisible and moving them far above the window, then shows the chosen one at the edit area's
 * bounds. The generator views read their settings file on first showing and write it back on each
 * hide and at quit. ResizeAll applies the bounds again to whatever shows. Every call except
 * saveGeneratorViews dereferences EditX::instance(); saveGeneratorViews uses existing() and
 * returns true when there is no window.
 */
#include "editor/V2_FunctionsModule.h"

#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "editor/EditX.h"
#include "controls/GeneratParClass.h"
#include "controls/GeneratorView.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"

#include <QWidget>

namespace V2_FunctionsModule {

MainView &Display_Type() { return session().mainView.Display_Type; }
bool &Block_Ed() { return session().mainView.Block_Ed; }
bool &GlbNoShow() { return session().mainView.GlbNoShow; }

namespace {

constexpr int HeaderHeight = 26;
constexpr int LayerPanelHeight = 332;
constexpr int LayerBTop = HeaderHeight + LayerPanelHeight; // 358
constexpr int ParkedTop = -10100;
constexpr int ParkedTopGlobal = -12100;

EditX &window()
{
    return *EditX::instance();
}

bool visibleFlag(const QWidget *w)
{
    // Reads only the widget's own hidden flag, so a view counts as shown even while an ancestor
    // hides it.
    return !w->isHidden();
}

// Sets only what differs, so repeating a layout costs nothing.
void setBounds(QWidget *w, int left, int top, int width, int height)
{
    const QRect bounds{left, top, width, height};
    if (w->geometry() != bounds)
        w->setGeometry(bounds);
}

void park(QWidget *w, int top)
{
    // Only the top changes; x and the size are kept, so showing again has to set full bounds, as
    // showFullArea and showVoice do.
    w->setVisible(false);
    w->move(w->x(), top);
}

void showFullArea(QWidget *w)
{
    setBounds(w, Edit_Left(), Edit_Top(), Edit_Width(), Edit_Height());
    w->setVisible(true);
}

void placeLayerPanels(EditX &x)
{
    setBounds(x.EdP_A(), Edit_Left(), HeaderHeight, Edit_Width(), LayerPanelHeight);
    setBounds(x.EdP_B(), Edit_Left(), LayerBTop, Edit_Width(), LayerPanelHeight);
}

} // namespace

void OrganizeEdit(MainView view)
{
    if (view == Display_Type())
        return;
    // The new view is recorded before any hide runs, so the hide functions already see
    // Display_Type set to the new view.
    Display_Type() = view;
    if (view != MainView::Genetics)
        hideGenerator();
    if (view != MainView::Voice)
        hideVoice();
    if (view != MainView::Banks)
        hideBank();
    if (view != MainView::Globals)
        hideGlobal();
    if (view != MainView::Morpher)
        hideMorpher();
    switch (view) {
    case MainView::Genetics: showGenerator(); break;
    case MainView::Voice: showVoice(); break;
    case MainView::Banks: showBank(); break;
    case MainView::Globals: showGlobal(); break;
    case MainView::Morpher: showMorpher(); break;
    case MainView::None: break; // the edit area stays empty
    }
}

void showVoice()
{
    EditX &x = window();
    // The header takes the top 26 pixels, layer A sits right below it and B below A: A at 26, B at
    // 26 + 332 = 358.
    setBounds(x.DSPL(), Edit_Left(), 0, Edit_Width(), HeaderHeight);
    placeLayerPanels(x);
    x.arrangeLayerPanel(x.EdP_A());
    x.EdP_A()->setVisible(true);
    x.arrangeLayerPanel(x.EdP_B());
    x.EdP_B()->setVisible(true);
}

void hideVoice()
{
    EditX &x = window();
    park(x.EdP_A(), ParkedTop);
    park(x.EdP_B(), ParkedTop);
}

void showBank()
{
    showFullArea(window().PRBK());
}

void hideBank()
{
    park(window().PRBK(), ParkedTop);
}

void showGlobal()
{
    showFullArea(window().GlbC());
    // A request that did not leave has been reported by the sender.
    (void)ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestGlobals, session().slot.Cur_SBn, session().slot.Cur_SPr);
}

void hideGlobal()
{
    QWidget *panel = window().GlbC();
    // Visibility is read before parking, because park hides the panel. The warning comes only when
    // the globals panel was showing and GlbNoShow is off.
    const bool wasVisible = visibleFlag(panel);
    park(panel, ParkedTopGlobal);
    if (GlbNoShow())
        return;
    EditX &x = window();
    if (wasVisible && x.GlbWarning)
        x.GlbWarning();
}

namespace {

constexpr qint64 GeneticsFile = 77;
constexpr qint64 MorpherFile = 88;

GeneratorView *generatorView(QWidget *w)
{
    return qobject_cast<GeneratorView *>(w);
}

} // namespace

void showGeneratorView(GeneratorView &view, qint64 fileCode)
{
    if (!view.Loaded)
        view.OpenMe();
    view.setBounds(Edit_Left(), Edit_Top(), Edit_Width(), Edit_Height());
    GeneratParClass *gen = view.GEN_OBJ();
    // Pref_Loaded is set even when the file fails to load, so a later showing does not read it
    // again and a later hide writes the view's current state.
    if (!gen->Pref_Loaded) {
        if (gen->File_Load_Instance(fileCode)) {
            view.LoadPref();
            view.padLoad(gen->GF_PADSET);
            view.settingsLoaded();
        }
        gen->Pref_Loaded = true;
    }
    view.padSetSync(Ver_2_Module::PadLayer_SYNC());
    view.setVisible(true);
}

bool saveGeneratorSettings(GeneratorView &view, qint64 fileCode)
{
    GeneratParClass *gen = view.GEN_OBJ();
    // A view whose file was not read has nothing to save, so this returns true without writing.
    if (!gen->Pref_Loaded)
        return true;
    gen->GF_PADSET = view.padSave();
    if (gen->File_Save_Instance(fileCode))
        return true;
    UserMessage::show(QStringLiteral("Could not save the settings file \"%1\".").arg(GeneratParClass::settingsFileName(fileCode)));
    return false;
}

void hideGeneratorView(GeneratorView &view, qint64 fileCode)
{
    // A failed write has been reported to the user.
    (void)saveGeneratorSettings(view, fileCode);
    park(&view, ParkedTop);
}

bool saveGeneratorViews()
{
    EditX *x = EditX::existing();
    if (!x)
        return true;
    bool saved = true;
    if (GeneratorView *v = generatorView(x->SndMut()))
        saved = saveGeneratorSettings(*v, GeneticsFile) && saved;
    if (GeneratorView *v = generatorView(x->Morpher()))
        saved = saveGeneratorSettings(*v, MorpherFile) && saved;
    return saved;
}

void showMorpher()
{
    // Morpher and SndMut may be plain widgets. Only a GeneratorView gets the settings file
    // handling; any other widget is shown and parked like the bank view.
    if (GeneratorView *v = generatorView(window().Morpher()))
        showGeneratorView(*v, MorpherFile);
    else
        showFullArea(window().Morpher());
}

void hideMorpher()
{
    if (GeneratorView *v = generatorView(window().Morpher()))
        hideGeneratorView(*v, MorpherFile);
    else
        park(window().Morpher(), ParkedTop);
}

void showGenerator()
{
    if (GeneratorView *v = generatorView(window().SndMut()))
        showGeneratorView(*v, GeneticsFile);
    else
        showFullArea(window().SndMut());
}

void hideGenerator()
{
    if (GeneratorView *v = generatorView(window().SndMut()))
        hideGeneratorView(*v, GeneticsFile);
    else
        park(window().SndMut(), ParkedTop);
}

int Edit_Left()
{
    // The left edge comes from the right cheek, while Edit_Width subtracts twice the left cheek's
    // width.
    return window().WoodR()->width();
}

int Edit_Top()
{
    return HeaderHeight;
}

int Edit_Width()
{
    EditX &x = window();
    return x.area()->width() - 2 * x.WoodL()->width();
}

int Edit_Height()
{
    EditX &x = window();
    // Subtracts the header strip's current height, not the fixed 26 that Edit_Top returns.
    return x.area()->height() - x.DSPL()->height();
}

void ResizeAll()
{
    EditX &x = window();
    if (x.introShowing())
        x.hideIntro();
    setBounds(x.DSPL(), Edit_Left(), 0, Edit_Width(), HeaderHeight);
    // The layer panels are placed only while panel A is not hidden, which is the case while the
    // voice view shows.
    if (visibleFlag(x.EdP_A()))
        placeLayerPanels(x);
    for (QWidget *view : {x.GlbC(), x.PRBK(), x.SndMut(), x.Morpher()}) {
        if (!visibleFlag(view))
            continue;
        if (GeneratorView *v = generatorView(view))
            v->setBounds(Edit_Left(), Edit_Top(), Edit_Width(), Edit_Height());
        else
            setBounds(view, Edit_Left(), Edit_Top(), Edit_Width(), Edit_Height());
    }
    x.scaleWood(x.WoodL());
    x.scaleWood(x.WoodR());
}

} // namespace V2_FunctionsModule
