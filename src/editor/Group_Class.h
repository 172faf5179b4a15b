#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>
#include <QList>
#include <QWidget>
#include <QtGlobal>

#include <memory>
#include "core/model/Layer.h"

class OLEDvirClass;
class QPainter;
class QlbVirCont;
class SimpleControlClass;
class ZoneKeyClass_V;

// One parameter group panel of a layer edit panel (oscillators, filter, effect, ...). It holds
// no real controls: its members are the parameter records of its group on its layer, each of
// which paints its own picture. The panel keeps one off-screen picture BUFF of its whole face
// with the members painted over it, copies BUFF to the screen, and hands presses, drags,
// releases and wheel steps to the member under the mouse in the member's own coordinates.
// The panel itself never sends anything.
class Group_Class : public DrawnMouseArea
{
public:
    // A panel for group number groupType (1-15), sized by the group table.
    explicit Group_Class(qint64 groupType, QWidget *parent = nullptr);
    ~Group_Class() override;

    // Member list: ParV indices in ascending order; entries 0 to ParEnd are valid.
    QList<qint64> CntNo{0};
    // The entry that took the last press that hit an entry.
    qint64 CurControl = 0;
    qint64 ParEnd = -1;
    qint64 GroupType = 0;
    // Position given by setPosition, size taken by setSize.
    qint64 mLeft = 0;
    qint64 mTop = 0;
    qint64 mWidth = 0;
    qint64 mHeight = 0;
    bool isVisible = false;
    qint64 SliderINX = 0;
    // The sequencer panel's "EDIT" box is held down, and its left edge.
    bool ButDown = false;
    qint64 ButSeq_L = 0;
    // The "Edit Layer B" switch (layer B's layer display) and the sequencer switch (group 12).
    std::unique_ptr<SimpleControlClass> sControl;
    std::unique_ptr<SimpleControlClass> SeqPolyBut;
    // The program display of the layer display panels (group 15).
    std::unique_ptr<OLEDvirClass> O_LED;
    // The off-screen picture of the whole panel: face with the members over it.
    QImage BUFF;

    // Binds the panel to layer 0 (A) or 1 (B), paints its face and gathers its members. Without
    // faceNow a member panel paints its face when it is first needed (the start-up: most panels
    // lie on other pages of the voice view).
    void InitializeGroups(Layer layer, bool faceNow = true);
    // The ParV index of the visible member strictly inside which (x, y) lies, or -1; on
    // overlap the lower index wins.
    qint64 FindControl(qint64 x, qint64 y) const;

    // Framework events in panel coordinates; the press answers whether it keeps the mouse.
    bool Event_MouseDown(qint64 x, qint64 y, bool contextual = false);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64 x, qint64 y);
    // deltaY above 0 is a turn towards the user (scrolling down).
    bool Event_MouseWheel(qint64 x, qint64 y, qint64 deltaX, qint64 deltaY);
    void Event_MouseMove(qint64 x, qint64 y);
    bool is_LeftCorner(qint64 x, qint64 y) const;

    // Shows a value on one parameter (need not be a member) without sending it, and redraws
    // only its rectangle.
    void Par_SetValue(qint64 index, qint64 value);
    // Shows every member's value from the edit buffer, then redraws the panel. A panel placed
    // outside its layer panel is filled when it is next painted.
    void ParamS_SetValueS();

    // Shows the panel; with fill its members show the edit buffer's values at once. Without,
    // the caller shows a program right after (the opening of the main window), so the members
    // are painted once, by that display.
    void ShowMe(bool fill = true);
    void HideMe();
    void setSize();
    void setPosition(qint64 left, qint64 top);
    void ScaleMe(float factor);
    void reDraw(bool erase);
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase);
    void Slider_MouseDrag(qint64, qint64) {}
    void Pad_MouseDrag(qint64, qint64) {}

    // --- Faces ------------------------------------------------------------------------------
    // Paints the face of the group into BUFF (made blank the first time) and redraws the panel.
    void PaintBUF();
    void PaintMe(QPainter &g);
    void Make_Osc(QPainter &g, qint64 width, qint64 height);
    void Make_Amp(QPainter &g, qint64 width, qint64 height);
    void Make_Aux(QPainter &g, qint64 width, qint64 height);
    void Make_Flt(QPainter &g, qint64 width, qint64 height);
    void Make_FX(QPainter &g, qint64 width, qint64 height);
    void Make_LFO(QPainter &g, qint64 width, qint64 height);
    void Make_Mod(QPainter &g, qint64 width, qint64 height);
    void Make_Glide(QPainter &g, qint64 width, qint64 height);
    void Make_Misc(QPainter &g, qint64 width, qint64 height);
    void Make_Clk(QPainter &g, qint64 width, qint64 height);
    void Make_Arp(QPainter &g, qint64 width, qint64 height);
    void Make_Cntr(QPainter &g, qint64 width, qint64 height);
    // The single frame across width, every piece taken from source row sourceTop down.
    void Img_Group(QPainter &g, qint64 width, qint64 sourceTop);
    // Two single frames one under the other, with a band over the join.
    void Img_Group_dbl(QPainter &g, qint64 width);
    // The group's name centred at the top on a patch of the panel texture.
    void PrintCap(QPainter &g);
    // The plain face of a group without a face of its own; x, y and text are not used.
    void PaintRect(QPainter &g, qint64 x, qint64 y, qint64 w, qint64 h, const QString &text);
    void PaintTicks(QPainter &g);
    void Event_Paint(QPainter &g);

    // --- The layer display and the sequencer panel ------------------------------------------
    // The key-zone strip of layer B's layer display (null on every other panel).
    std::unique_ptr<ZoneKeyClass_V> Zones;
    // Scale handed to the key-zone strip.
    float ScaleWN = 1.0f;

    // Layer display face: the background, then logo and "LAYER A", or the legends of the A-B
    // mode and split point and "LAYER B".
    virtual void Make_LCD(QPainter &g, qint64 width, qint64 height);
    // The layer display's background: 200 x 100 of the frame's middle piece, tiled.
    void Img_Group_LCD(QPainter &g, qint64 width, qint64 unused);
    // Sequencer face: frame, caption, arrow, the "EDIT" button and the on/off switch.
    virtual void Make_Seq(QPainter &g, qint64 width, qint64 height);
    virtual void PaintSeqPlay(QPainter &g);
    // A drawn push button painted into BUFF, darkened while ButDown; refresh redraws its area.
    virtual void PaintBUT(const QString &caption, qint64 left, qint64 top, qint64 width, qint64 height, bool refresh);
    virtual void ZoneS_Click();
    virtual void sControl_Click();
    virtual void SeqPolyBut_Click();
    // The switches show a state without sending it.
    void SeqPolyBut_Set(qint64 on);
    void sControl_SetValue(Layer layer);
    // The key-zone strip shows low..high (layer B's layer display only) and is redrawn.
    void ZoneS_SetValue(qint64 low, qint64 high);
    // The program display's texts; the panel is redrawn.
    void set_LCD(const QString &name, const QString &category, const QString &number);
    void set_Prog(const QString &name);
    void set_ONLINE(bool on);
    void Set_Visible_Sequencer();
    void Par_SetValue_SeqLen(qint64 index, qint64 value);
    void MakeARP(QPainter &g);
    void MakeTRACKS(QPainter &g);
    // Opens the sequencer window of the layer (the "EDIT" box was clicked).
    virtual void ShowSequencer(Layer layer);

    Layer layer() const { return GrpLayerInx; }

    // How often the members were painted into BUFF (ParamS_SetValueS) and how often the panel
    // was painted on the screen, since it was made.
    qint64 memberFills() const { return m_memberFills; }
    qint64 screenPaints() const { return m_screenPaints; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void hoverAt(QPoint at) override;
    void releaseAt(QPoint at) override;
    bool wheelAt(QPoint at, int deltaX, int deltaY) override;

private:
    qint64 msX = 0;
    qint64 msY = 0;
    Layer GrpLayerInx = Layer::A;

    static QlbVirCont *entry(qint64 index);
    // Whether (x, y) lies on the sequencer panel's "EDIT" box.
    bool onEditBox(qint64 x, qint64 y) const;
    // The "EDIT" button made while the face painter holds BUFF.
    QImage m_faceButton;
    // The members' values into BUFF; the face into BUFF, the first time.
    void fillMembers();
    // Placed wholly outside the layer panel that holds it.
    bool outOfView() const;
    void ensureFace();
    void paintFace();
    bool m_faceDue = false;
    bool m_membersDue = false;
    bool m_filling = false;
    qint64 m_memberFills = 0;
    qint64 m_screenPaints = 0;
};
