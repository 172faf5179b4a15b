#pragma once

#include <QWidget>

#include <map>
#include "controls/SingleWindow.h"
#include "core/model/Layer.h"

class LayerSourcePicker;
class PatchLayGridCont;
class QLabel;
class QlbBut;

// "Copy Layers from other Programs": lists the programs of a bank or of a category, one row
// per program with its layer A above its layer B; a click on a row's half chooses that layer,
// and "SEND to A" or "SEND to B" copies it into that layer of the edit buffer and sends the
// edit buffer to the instrument. One window for the run: the close box hides it.
class Layer_Lib_Win : public QWidget, public SingleWindow<Layer_Lib_Win>
{
    Q_OBJECT

public:
    // Shows the window (made on first use) and brings it to the front.
    static void showWindow();

    ~Layer_Lib_Win() override;

    Layer fromCurLayer = Layer::A;

    QlbBut *ButSend(int index) const;
    QlbBut *ButF(int index) const;
    PatchLayGridCont *LayGrid() const;
    LayerSourcePicker *picker() const { return m_picker; }
    QLabel *StaticText1() const { return m_label; }

    void ButSend_Changed(Layer target);
    void ResizeMe();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend SingleWindow;
    explicit Layer_Lib_Win(QWidget *parent = nullptr);

    std::map<int, QlbBut *> m_send;
    LayerSourcePicker *m_picker = nullptr;
    QLabel *m_label = nullptr;
};
