/*
 * Builds the door-panel choice list from PanelObject::PanelPoll() and ties the selection to the
 * core options' panel index. fill() replaces every cell, and selectedId reads and writes that
 * index directly. The constructor relays the options' panelIndexChanged as selectedIdChanged, so
 * QML sees the change wherever it was made.
 */
#include "Engine/Shell/StringIdListModel.h"

#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Engineries/Intercom/PanelObject.h"
#include "System/CoreOptions.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Vrel::Glent::Engine {

using Logic::Engineries::PanelObject;

StringIdListModel::StringIdListModel(QObject *parent) : QObject(parent)
{
    // The signal carries the index read back from the options when it is emitted, so a change made
    // outside this model still moves the list's selection.
    connect(GetCoreOptions(), &System::CoreOptions::panelIndexChanged, this,
            [this]() { emit selectedIdChanged(selectedId()); });
}

StringIdListModel::~StringIdListModel()
{
    qDeleteAll(m_cells);
}

QQmlListProperty<StringIdListCell> StringIdListModel::list()
{
    return QQmlListProperty<StringIdListCell>(this, &m_cells);
}

int StringIdListModel::selectedId() const
{
    return GetCoreOptions()->PanelIndex();
}

void StringIdListModel::setSelectedId(int id)
{
    System::CoreOptions *options = GetCoreOptions();
    // An unchanged id returns early, which avoids registering the same panel again and an extra
    // sync of the settings file.
    if (id == options->PanelIndex())
        return;
    options->setPanelIndex(id); // re-registers the panel and signals selectedIdChanged
    // Written through at once: a choice made just before a power cut is kept.
    options->sync();
}

void StringIdListModel::fill()
{
    // Entries still shown by a list go once control returns to the event loop.
    for (StringIdListCell *cell : std::as_const(m_cells))
        cell->deleteLater();
    m_cells.clear();

    std::vector<std::pair<QString, int>> entries;
    const std::vector<PanelObject *> &panels = PanelObject::PanelPoll();
    entries.reserve(panels.size());
    for (size_t i = 0; i < panels.size(); ++i) {
        const PanelObject *panel = panels[i];
        QString label = panel->name().isEmpty() ? QStringLiteral("ID:") + QString::number(panel->devId())
                                                : panel->name();
        if (!panel->SipAddr().isEmpty())
            label += QLatin1Char('(') + panel->SipAddr() + QLatin1Char(')');
        // The id is the panel's position in PanelPoll() and survives the sort below. For example,
        // panels "B" then "A" give cells (-1, none), ("A", 1), ("B", 0).
        entries.emplace_back(label, int(i));
    }
    // stable_sort keeps poll order for equal labels. The comparison is QString's operator<, so it
    // is case-sensitive and goes by UTF-16 code units.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    // The "none" cell is appended after sorting, so it always stays first whatever its translated
    // text is.
    m_cells.append(new StringIdListCell(-1, noneLabel(), this));
    for (const auto &entry : entries)
        m_cells.append(new StringIdListCell(entry.second, entry.first, this));
    emit listChanged();
}

QString StringIdListModel::noneLabel() const
{
    static const char key[] = "barPreferencesTabSipItemNone";
    QmlGlobal *global = QmlGlobal::instance();
    auto *view = global ? qobject_cast<VrelView *>(global->parent()) : nullptr;
    // Without a view, or when the language pack lacks the key, the key text itself is shown, so
    // the entry is never blank.
    return view ? view->langString(key) : QString::fromLatin1(key);
}

} // namespace Vrel::Glent::Engine
