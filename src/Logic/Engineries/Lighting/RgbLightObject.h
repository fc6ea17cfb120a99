#pragma once

#include "Logic/Engineries/Lighting/ILightObject.h"

#include <QColor>

namespace Vrel::Glent::Logic::Project {
class EngineryData;
}

namespace Vrel::Glent::Logic::Engineries {

// A coloured light. Channels: 0 command "on", 1 command "off" (BOOL true), 2 feedback on/off (BOOL),
// 3 command colour, 4 feedback colour (both a STRUCT of three INT percentages, red, green, blue).
class RgbLightObject : public ILightObject
{
    Q_OBJECT

public:
    enum Channel : unsigned { IdxOn = 0, IdxOff = 1, IdxState = 2, IdxSetColor = 3, IdxColor = 4 };

    RgbLightObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                   QObject *parent = nullptr);
    ~RgbLightObject() override;

    QColor getColor() const { return m_color; }
    // Hue, saturation and value of the colour, 0..1 (hue 0 for a colour without one).
    double getH() const;
    double getS() const { return m_color.hsvSaturationF(); }
    double getV() const { return m_color.valueF(); }
    int getPositionCount() const { return 0; }
    bool isValid() const override { return m_stateValid && m_colorValid; }

    // The colour command: percentages rounded to the nearest, so a colour that comes back from the
    // controller (percent * 255 / 100, truncated) and is sent again keeps its value.
    static Synchronizer::Value colorCommand(const QColor &color);

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;

    QSharedPointer<ILightScene> save() const override;
    void load(QSharedPointer<ILightScene> scene) override;
    // Compares red, green and blue; opacity is no part of a light's colour.
    bool isMatch(QSharedPointer<ILightScene> scene) const override;

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

public slots:
    void lightOn() override;
    void lightOff() override;
    // Live changes while a bar is dragged (loopback mode only).
    void setHS(double h, double s);
    void setV(double v);
    void updateColor(double h, double s, double v);
    // The bar was let go: the colour goes to the controller (with it only).
    void releaseHS(double h, double s);
    void releaseV(double v);
    void sendColorValue(double h, double s, double v);

private:
    QColor m_color = QColor::fromHsvF(0, 0, 0, 0);
    double m_lastValue = 1.0;
    bool m_stateValid = false;
    bool m_colorValid = false;
};

} // namespace Vrel::Glent::Logic::Engineries
