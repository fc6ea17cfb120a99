#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QSize>

namespace Vrel::Glent::Engine {

// The width states of one side bar: how wide the bar is in each state, whether its group is present
// on the shown location (active), and the content item that fades while the bar changes width.
class EngGroupStates : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int collapsedWidth READ collapsedWidth WRITE setCollapsedWidth NOTIFY collapsedWidthChanged)
    Q_PROPERTY(int expandedWidth READ expandedWidth WRITE setExpandedWidth NOTIFY expandedWidthChanged)
    Q_PROPERTY(int monopolyWidth READ monopolyWidth WRITE setMonopolyWidth NOTIFY monopolyWidthChanged)
    Q_PROPERTY(int superWidth READ superWidth WRITE setSuperWidth NOTIFY superWidthChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QSize fullSize READ fullSize CONSTANT)

public:
    enum STATE {
        HIDDEN = 0,
        COLLAPSED = 1,
        EXPANDED = 2,
        EXCLUSIVE = 3,
        SUPER = 4,
        FULLSCREEN = 5,
    };
    Q_ENUM(STATE)

    explicit EngGroupStates(QQuickItem *parent = nullptr);

    int collapsedWidth() const { return m_collapsedWidth; }
    int expandedWidth() const { return m_expandedWidth; }
    int monopolyWidth() const { return m_monopolyWidth; }
    int superWidth() const { return m_superWidth; }
    bool active() const { return m_active; }
    void setCollapsedWidth(int w);
    void setExpandedWidth(int w);
    void setMonopolyWidth(int w);
    void setSuperWidth(int w);
    void setActive(bool active);

    // One size for every bar: the area of the side-bar manager (the full-screen state's width).
    static QSize fullSize();
    static void setFullSize(const QSize &size);

    // The bar's width in a state; an unknown state counts as collapsed.
    Q_INVOKABLE int stateWidth(int state) const;
    // Opacity of the bar's content item ("childrenContainer").
    void setChildrenOpacity(double opacity);

signals:
    void collapsedWidthChanged();
    void expandedWidthChanged();
    void monopolyWidthChanged();
    void superWidthChanged();
    void activeChanged();

protected:
    void componentComplete() override;

private:
    int m_hiddenWidth = 0;
    int m_collapsedWidth = 0;
    int m_expandedWidth = 0;
    int m_monopolyWidth = 0;
    int m_superWidth = 0;
    bool m_active = false;
    QPointer<QQuickItem> m_childrenContainer;
};

} // namespace Vrel::Glent::Engine
