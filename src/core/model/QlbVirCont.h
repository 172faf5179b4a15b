#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

#include "core/model/Layer.h"

class QlbVirCont;

// The drawing side of a parameter record: the record's own picture and how it paints into it.
// The GUI supplies it (QlbVirContServices::MakeDrawing); without one a record keeps its values
// and draws nothing.
class QlbVirContDrawing
{
public:
    virtual ~QlbVirContDrawing() = default;
    // A new picture of the record's size with the parts that never change: the panel texture
    // of the three-state switch and the legend of an LED strip.
    virtual void Initialize(QlbVirCont &record) = 0;
    // A new, empty picture of the record's size (after a change of geometry).
    virtual void Rescale(QlbVirCont &record) = 0;
    // The control's body, then its caption.
    virtual void Paint(QlbVirCont &record) = 0;
    // The control's body alone.
    virtual void PaintCnt(QlbVirCont &record) = 0;
};

// What the parameter records reach above the model: the drawing of a record and the
// redisplay of a change. The start-up installs the program's (QlbVirCont::installServices) into
// the running session; a test installs its own. Without any a record keeps its values, draws
// nothing and shows a changed caption or visibility nowhere.
class QlbVirContServices
{
public:
    virtual ~QlbVirContServices() = default;
    // Makes the drawing of a record; nullptr: the record draws nothing.
    virtual std::unique_ptr<QlbVirContDrawing> MakeDrawing() const = 0;
    // Shows a record again with the value it holds (the parameter change's redisplay path).
    virtual void ShowAgain(QlbVirCont &record) const = 0;
};

// One program parameter: its description (index, group, caption, place on the
// group panel, range, control type, value-text type, NRPN) and the state of the
// light control that shows it.
//
// Values, mouse and wheel are handled here, free of any GUI type; the picture
// and its painting belong to the record's drawing (QlbVirContDrawing), which
// the GUI makes for every record with a place on a panel.
class QlbVirCont
{
public:
    QlbVirCont() = default;
    QlbVirCont(const QlbVirCont &) = delete;
    QlbVirCont &operator=(const QlbVirCont &) = delete;

    // Knob frame 0-60 (knob), 2 for control type 9.
    qint64 KnobIndex = 0;
    qint64 Y_onMouseDown = 0;
    qint64 X_onMouseDown = 0;
    // Slider: offset of the thumb from the top.
    qint64 ThumbPosition = 0;
    // Knob: Max - Min; slider: value units per pixel of travel.
    qint64 Range = 0;
    qint64 SliderZone = 0;
    qint64 THUMBSize = 0;
    qint64 LedType = 0;
    bool DragOn = false;
    bool DownOn = false;
    qint64 CntType = 0;
    // The value text the control shows.
    QString xCaption;
    qint64 xCC = 0;
    // The parameter's caption, such as "CUTOFF".
    QString Caption;
    // Value-text type: selects value texts and the value menu.
    qint64 Param = 0;
    // Current value as shown.
    qint64 xValue = 0;
    // Last interaction: 1 sent a value, 2 pointer entered, 3 pointer left, 99 asked for the value menu.
    qint64 CallType = 0;
    qint64 FlaG = 0;
    // Parameter index 0-2047 = byte position in the program image.
    qint64 xIndex = 0;
    // The value the last mouse or wheel action asks for.
    qint64 chValue = 0;
    qint64 Min = 0;
    qint64 Max = 0;
    // Geometry as initialised, restored by ScaleMe.
    float mLeft = 0;
    float mTop = 0;
    float mWidth = 0;
    float mHeight = 0;
    // xValue at the press that started a drag.
    qint64 bValue = 0;
    // Place and size on the group panel, pixels. Width or Height below 1: no control.
    qint64 Left = 0;
    qint64 Top = 0;
    qint64 Width = 0;
    qint64 Height = 0;
    bool Visible = false;
    // NRPN number (layer B = layer A + 2048).
    qint64 NRPN = 0;
    // Panel group number.
    qint64 Group = 0;
    qint64 ParentTop = 0;
    qint64 ParentLeft = 0;
    // Poly-sequencer steps of layer A: 0 note / 1 velocity, track 0-5, step 0-63.
    qint64 seq_mode = 0;
    qint64 seq_Note = 0;
    qint64 seq_index = 0;
    // Draw no caption.
    bool NoCap = false;

    // The record's picture and painting; made on first need through the installed services.
    std::unique_ptr<QlbVirContDrawing> Drawing;

    // The services of the running session (session().recordServices); nullptr while none are
    // installed.
    static const QlbVirContServices *services();
    // Installs services (nullptr: none) and returns the ones installed before.
    static const QlbVirContServices *installServices(const QlbVirContServices *services);

    // Full initialisation. Without a size (width or height below 1) only
    // xValue (-1), Group and NRPN are set and every other field is left alone.
    void InitializeMe(qint64 index, qint64 group, const QString &caption, qint64 left, qint64 top, qint64 width,
                      qint64 height, qint64 min, qint64 max, qint64 controlType, qint64 valueTextType, qint64 nrpn);

    // An entry with a value but no control on any panel. NRPN, geometry and
    // control type keep what they had.
    void Reserved(qint64 index, qint64 group, const QString &caption, qint64 min, qint64 max);

    // Restores the geometry from the stored single-precision copy, with a new picture
    // painted at once.
    void ScaleMe();

    // Places the slider's thumb for a value.
    void MoveSlider(qint64 value);

    // True when the record has a place on a panel.
    bool hasGeometry() const { return Width >= 1 && Height >= 1; }

    // Store the caption / visibility, then show the record again with its value (through the
    // services' ShowAgain; nothing more without services).
    void SetCaption(const QString &text);
    void SetVisible(bool on);

    // --- Showing values --------------------------------------------------------------------
    // Shows a value without sending it: clamped into xValue, the text made from the value as
    // passed, the knob frame or slider thumb set, the picture repainted (not for type -1).
    void setValueNS(qint64 value);
    // As setValueNS, then with send the value goes to the program and the instrument as
    // passed (no undo step).
    void setValue_ooo(qint64 value, bool send);
    // Shows the value already shown again, records an undo step and sends value as passed.
    void setValueWS(qint64 value);
    // Shows a value with a given text; nothing happens when the clamped value is already
    // shown. Repaints the body alone.
    void ValueChanged(qint64 value, const QString &text);
    // Stores a value and its text without painting.
    void ValueChanging(qint64 value, const QString &text);
    // Carries chValue on (clamped): when it differs from the shown value an undo step is
    // recorded and the change is sent; the shown value comes back through the program.
    void Send_Change();

    // Knob frame 0-60 for a value; 0 for a record without a range.
    qint64 GetValueK(qint64 value) const;
    // Slider value for a y position.
    qint64 GetValueV(qint64 y) const;
    // The offset from Min (0 to Max - Min) that a pointer at (x, y) points to on a knob whose
    // centre is (c, c): 290 degrees of sweep with the 70-degree gap centred on straight down.
    qint64 KnobImg_Turn(qint64 x, qint64 y, qint64 c) const;

    // --- Mouse, in the record's own coordinates ------------------------------------------
    // True when the record wants the drag and release of this press.
    bool MouseDown(qint64 x, qint64 y);
    void MouseDrag(qint64 x, qint64 y);
    void MouseUp(qint64 x, qint64 y);
    // One step per event by the wheel preference, on every control type. Always false.
    bool MouseWheel(qint64 delta);
    void MouseEnter() { CallType = 2; }
    void MouseExit() { CallType = 3; }

    // LED strips: the value picked by a click.
    void SwitchStripLedGesture(qint64 y, qint64 rows);
    void SwitchStripLedGesture_14(qint64 x, qint64 y);
    void SwitchStripLedoShape(qint64 y);

    // --- Painting (through the drawing) ------------------------------------------------------
    void Paint();
    void PaintCnt();
    // The drawing, made first when it is missing and can be made; nullptr without geometry.
    QlbVirContDrawing *drawing();

    // Effect panel. Dynamic_Captions passes a value shown on an effect-type record (115, 1139)
    // to setFX_1 and one on a clock-sync record (120, 1144) to setFX_Sync1; other records do
    // nothing. Both act on the effect records of the layer in ParV.
    void Dynamic_Captions(qint64 value);
    // Captions of the two effect knobs and the second knob's value texts for the effect type.
    void setFX_1(Layer layer, qint64 effectType);
    // Shows the sync-rate knob in the place of the first effect knob, or the other way round.
    void setFX_Sync1(Layer layer, qint64 sync);
};
