#pragma once

#include <QWidget>
#include <QtGlobal>

#include <array>
#include <memory>
#include "core/app/Registration.h"
#include "core/model/Layer.h"
#include "core/model/PanelGroup.h"

class EnvClass;
class Group_Class;
class QDragEnterEvent;
class QDropEvent;

// One layer edit panel of the voice view: the fifteen parameter group panels of its layer and
// the amplifier, auxiliary and filter envelope editors, placed for the page chosen in the header
// strip. It paints nothing itself and accepts single-program files dropped on it.
class ArpSurf;
class ArpVel;

class EditACon : public QWidget
{
    Q_OBJECT
public:
    explicit EditACon(QWidget *parent = nullptr);
    ~EditACon() override;

    // The panel showing layer 0 (A) or 1 (B) once bound, else null.
    static EditACon *forLayer(Layer layer);

    qint64 CurControl = 0;
    qint64 count = 0;
    float ScaleWN = 0.0f;
    // 0 layer A, 1 layer B.
    Layer LayerInx = Layer::A;

    // Group panel 1-16, 21, 22, or null; envelope editor 2, 3 or 4, or null.
    Group_Class *ParGroupA(qint64 index) const;
    EnvClass *EnvA(qint64 index) const;
    // The miniature note grid and velocity lane of the arpeggiator pattern.
    ArpSurf *Arp_Surf() const { return m_arpSurf; }
    ArpVel *Arp_Vel() const { return m_arpVel; }

    void Event_Open();
    bool Event_MouseDown(qint64 x, qint64 y);
    // A dropped file goes to the file commands as a program for the edit buffer.
    void Event_DropObject(const QString &path);

    void setBounds(int left, int top, int width, int height);
    void SetArpeggioA() {}
    void SetEnvelopesVCA();
    void SetEnvelopesAUX();
    void SetEnvelopesFLT();
    // Shows group panels 1-15 at the page positions, then places the envelopes. With
    // showValues the panels and envelopes show the edit buffer at once; without, the caller
    // shows the program right after (Display_Sound), which paints each of them once. A panel
    // right of the page's own column that the right edge would cut stays hidden: it is shown
    // whole on its own page.
    void ArrangeMe(bool showValues = true);
    // Whether group panel g is shown on the page laid out: it stands in the page's own column
    // (the one starting right of the fixed panels), or lies wholly left of the right edge.
    bool groupShown(int g) const;
    void ScaleMe(float scale);
    // Binds the panel to its layer; once, as the main window opens.
    void InitializeEdit(Layer layer);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // A new width shows the panels that now fit whole and hides those it would cut.
    void resizeEvent(QResizeEvent *event) override;

private:
    void setEnvelope(qint64 index, qint64 firstByte);
    void registerViews();

    // Indexed by group number; only 1-16, 21 and 22 hold a panel.
    std::array<Group_Class *, PanelGroup::LastPlaced + 1> m_groups{};
    std::array<EnvClass *, PanelGroup::Filter + 1> m_envelopes{};
    ArpSurf *m_arpSurf = nullptr;
    ArpVel *m_arpVel = nullptr;
    class Views;
    std::unique_ptr<Views> m_views;
    // The views registered as the layer's panel (ProgramDisplayViews), taken away first as the panel goes.
    Registration m_registration;
    bool m_arranged = false; // ArrangeMe has laid out a page
};
