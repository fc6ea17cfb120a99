/*
 * Tests that project files in formats TF04 to TF07 load into Data records, survive a
 * write-then-read round trip, and reject malformed input with exact error messages. Helpers build
 * byte streams from NodeBuilder node trees and load them either through Data::load or through
 * Loader::readData, so the two paths can be compared. expectedIn works out what the sample project
 * should look like after passing through an older format. json renders a whole Data as one string
 * with secrets shown, so a single comparison covers every field. Each slot feeds crafted sections
 * to the loader and checks either fields or the text of the thrown runtime_error.
 */
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Json/ProjectJson.h"
#include "Logic/Project/Records/Data.h"
#include "NodeBuilder.h"
#include "SampleProject.h"

#include <QtTest>

#include <cmath>

using namespace Vrel::Glent::Logic::Project;
using namespace NodeBuilder;

namespace {

// Any exception thrown by Data::load passes through to the caller; tests that expect an error use
// loadError instead.
Data load(const QByteArray &bytes)
{
    Loader loader(bytes);
    Data d;
    d.load(loader);
    return d;
}

// Returns "loaded" on success, so a row that expects an error shows that word in the mismatch.
// Only std::runtime_error is caught; any other exception escapes and fails the test.
QString loadError(const QByteArray &bytes)
{
    try {
        load(bytes);
        return "loaded";
    } catch (const std::runtime_error &e) {
        return e.what();
    }
}

// The same load through owned node trees (Loader::readData) instead of views.
Data loadViaTree(const QByteArray &bytes)
{
    // Mirrors Data::load step by step so roundTrip can check that both node kinds yield the same
    // records. Engineries and Subgineries sections append, while Locations and Models replace the
    // vector. Sections with any other name are read and dropped, which matches what sections()
    // expects from Data::load.
    Loader loader(bytes);
    Data d;
    // The format number is set before any block is read, because readData takes it and header and
    // records are read according to it.
    d.formatNumber = Data::formatNumberOf(loader.readVersion());
    d.loadHeader(*loader.readData(d.formatNumber), d.formatNumber);
    while (!loader.atEnd()) {
        auto section = loader.readData(d.formatNumber);
        Loader::Data::ObjectIterator it(section->getChildren());
        // Each section is a list whose first child is its name text; the remaining children are
        // its records.
        const QString name = it.next()->getText();
        if (name == "Engineries")
            while (it.hasNext())
                d.engineries.push_back(EngineryData::create(*it.next()));
        else if (name == "Subgineries")
            while (it.hasNext())
                d.groups.push_back(EngineryGroup::create(*it.next()));
        else if (name == "Locations")
            d.locations = Loader::Data::getObjectsVector<Location>(it);
        else if (name == "Models")
            d.models = Loader::Data::getObjectsVector<Model>(it);
    }
    return d;
}

// showSecrets makes the pin and other secrets appear, so the round-trip comparison covers them
// too; secretsAreMaskedInJson checks the default options.
std::string json(const Data &d)
{
    ProjectJson::Options o;
    o.showSecrets = true;
    return ProjectJson::write(d, o);
}

// What the sample becomes in an older format: the fields that format does not carry are defaults.
Data expectedIn(unsigned format)
{
    // Below format 7 the loader gives SwitchingLight a variant of 0 and DimmingLight extras of {0,
    // 0, 100} (see dimmingLightByFormat), so those fields are reset here. Format 4 also loses the
    // header caption and each arrangement's title and widgets. For example, format 5 keeps the
    // caption and titles but still resets the variant.
    Data p = SampleProject::make();
    p.formatNumber = format;
    for (auto &e : p.engineries) {
        if (format < 7) {
            if (auto *sw = dynamic_cast<SwitchingLight *>(e.get()))
                sw->variant = 0;
            if (auto *dim = dynamic_cast<DimmingLight *>(e.get()))
                dim->extras = {{0, 0, 100}};
        }
    }
    if (format == 4) {
        p.caption.clear();
        auto strip = [](Location::Arrangement &a) {
            a.title.clear();
            a.widgets.clear();
        };
        for (auto &l : p.locations) {
            for (auto &a : l->arrangements)
                strip(*a);
            for (auto &m : l->models)
                for (auto &c : m->controls)
                    if (c->view)
                        strip(*c->view);
        }
    }
    return p;
}

// An enginery node has eight fields: id, type text, a null designation, the name, the
// type-specific object at field 4, two nulls, and field 7.
Node enginery(qint32 id, const char *type, Node field4 = Nul(), Node field7 = Nul())
{
    return L({I(id), T(type), Nul(), T("name"), field4, Nul(), Nul(), field7});
}

// The seven base fields are six reals (the third is read as eye.z, 3 in arrangementFields) and one
// placed model with id 10 marked visible. Eight fields add the title "Top", and nine also add one
// widget whose object id is 5. Any count above 9 gives the same node as 9.
Node arrangementNode(int fields)
{
    std::vector<Node> f{R(1), R(2), R(3), R(0), R(0), R(0), L({L({I(10), B(true), R(0), R(0), R(0)})})};
    if (fields >= 8)
        f.push_back(T("Top"));
    if (fields >= 9)
        f.push_back(L({L({T("TemperatureSensor"), T("Climate"), I(5), T("c"), T("LeftUp"), I(0), I(0), I(1),
                          I(1), Nul()})}));
    return L(f);
}

// A location with id 1 named "Root" that holds the given arrangement; its null last field leaves
// the enginery list empty.
Node locationWith(Node arrangement)
{
    return L({I(1), Nul(), T("Root"), L({arrangement}), L({I(1)}), L({}), Nul()});
}

// Model id 10 with the surface in its fourth field and the vertex in its seventh; the other lists
// are empty.
Node modelWith(Node vertex, Node surface)
{
    return L({I(10), L({}), L({}), L({surface}), L({}), L({}), L({vertex}), L({I(0)})});
}

} // namespace

class TestProjectData : public QObject
{
    Q_OBJECT

private slots:
    // One row per supported format, from 4 to 7, named by that format's version tag.
    void roundTrip_data()
    {
        QTest::addColumn<unsigned>("format");
        for (unsigned f = 4; f <= 7; ++f)
            QTest::newRow(qPrintable(ProjectWriter::versionTag(f))) << f;
    }
    void roundTrip()
    {
        QFETCH(unsigned, format);
        // Writes the sample at the row's format. The load is then compared against
        // expectedIn(format), not against the sample itself, because older formats drop fields.
        const QByteArray bytes = ProjectWriter::write(SampleProject::make(), format);
        QVERIFY(bytes.startsWith(ProjectWriter::versionTag(format).toLatin1()));
        const Data loaded = load(bytes);
        QCOMPARE(loaded.formatNumber, format);
        const std::string expected = json(expectedIn(format));
        QCOMPARE(QString::fromStdString(json(loaded)), QString::fromStdString(expected));
        // Both kinds of node give the same records.
        QCOMPARE(QString::fromStdString(json(loadViaTree(bytes))), QString::fromStdString(expected));
        // Writing what was read gives the same bytes.
        QCOMPARE(ProjectWriter::write(loaded, format), bytes);

        // A few fields by hand, in case the JSON view missed one.
        QCOMPARE(loaded.pin, QString("2580"));
        // Record 9 of the sample is a DoorPhone. The && stops the test before the next line can
        // dereference a null video.
        auto *phone = dynamic_cast<DoorPhone *>(loaded.engineries.at(9).get());
        QVERIFY(phone && phone->video);
        QCOMPARE(phone->video->cameraId, 1006);
        // Vertex coordinates are stored as float, hence the 3.f.
        QCOMPARE(loaded.models.at(0)->vertices.at(5).x, 3.f);
        QCOMPARE(loaded.models.at(1)->indices.size(), size_t(12));
        QCOMPARE(loaded.locations.at(0)->models.at(0)->controls.at(0)->view->eye.x, 3.5);
        QCOMPARE(loaded.locations.at(1)->code, QString());
        // A non-ASCII title checks that text survives writing and reading as UTF-8.
        QCOMPARE(loaded.title, QString::fromUtf8("Villa Ünter den Linden"));
    }

    // Default Options mask secrets: the pin and password texts must not appear, and the pin field
    // is written as "***".
    void secretsAreMaskedInJson()
    {
        const std::string masked = ProjectJson::write(SampleProject::make());
        QVERIFY(masked.find("2580") == std::string::npos);
        QVERIFY(masked.find("hunter2") == std::string::npos);
        QVERIFY(masked.find("\"pin\": \"***\"") != std::string::npos);
    }

    // The type text chooses the record class. Types with no special class stay plain EngineryData,
    // and Curtain and Shutter both map to Motor. Lowercase "camera" shows that the match is
    // case-sensitive.
    void dispatch_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("className");
        const char *plain = "EngineryData";
        QTest::newRow("Fan") << "Fan" << plain;
        QTest::newRow("RgbLight") << "RgbLight" << plain;
        QTest::newRow("TemperatureSensor") << "TemperatureSensor" << plain;
        QTest::newRow("Curtain") << "Curtain"
                                 << "Motor";
        QTest::newRow("Shutter") << "Shutter"
                                 << "Motor";
        QTest::newRow("case matters") << "camera" << plain;
        QTest::newRow("DimmingLight") << "DimmingLight"
                                      << "DimmingLight";
    }
    void dispatch()
    {
        QFETCH(QString, type);
        QFETCH(QString, className);
        // A Motor needs an object in field 4 holding its close mode; without it the load fails
        // ("motor without object" in errors). Other types get null there.
        Node field4 = className == "Motor" ? L({T("CloseCenter")}) : Nul();
        const Data d = load(file(
            "TF07", header(8),
            {L({T("Engineries"), L({I(9), T(type), T("12"), T("Device"), field4, Nul(), Nul(), Nul()})})}));
        QCOMPARE(int(d.engineries.size()), 1);
        const EngineryData &e = *d.engineries[0];
        QCOMPARE(e.id, 9);
        QCOMPARE(e.type, type);
        QCOMPARE(e.designation, QString("12"));
        QCOMPARE(e.name, QString("Device"));
        QString actual = "EngineryData";
        if (dynamic_cast<const Motor *>(&e))
            actual = "Motor";
        else if (auto *dim = dynamic_cast<const DimmingLight *>(&e)) {
            actual = "DimmingLight";
            // With a null field 4, DimmingLight falls back to 101 positions.
            QCOMPARE(dim->positionCount, 101); // null field 4
        }
        QCOMPARE(actual, className);
        if (auto *m = dynamic_cast<const Motor *>(&e))
            QCOMPARE(m->closeMode, QString("CloseCenter"));
    }

    // Each row gives a byte stream and the exact message expected from the loader; a successful
    // load would show "loaded".
    void errors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // A valid TF07 file from which the truncation rows below are cut.
        const QByteArray valid = ProjectWriter::write(SampleProject::make(), 7);
        // An empty stream fails as soon as the version tag is read.
        QTest::newRow("empty file") << QByteArray() << "Wrong version size";
        // A bare tag fails when the header block is read.
        QTest::newRow("tag only") << QByteArray("TF07") << "Error block size";
        // Tags outside TF04 to TF07 are refused.
        QTest::newRow("TF03") << file("TF03", header(8)) << "Wrong project version";
        QTest::newRow("TF08") << file("TF08", header(8)) << "Wrong project version";
        // The header field count is tied to the format: TF04 takes exactly 7 fields, and TF06
        // refuses 7 (tagAndHeaderOnly shows that TF05 and TF07 take 8).
        QTest::newRow("TF04, 8 header fields") << file("TF04", header(8)) << "Wrong header format";
        QTest::newRow("TF06, 7 header fields") << file("TF06", header(7)) << "Wrong header format";
        QTest::newRow("header not a list") << file("TF07", I(1)) << "Wrong data type";
        // The sixth header field, the pin, must be text; an integer is refused even though the
        // field count is right.
        QTest::newRow("header pin not text")
            << file("TF04", L({T("3.0"), I(1), T("t"), I(1), T("o"), I(1234), I(1)})) << "Wrong data type";
        QTest::newRow("section not a list") << file("TF07", header(8), {I(5)}) << "Wrong data type";
        QTest::newRow("section name not text") << file("TF07", header(8), {L({I(5)})}) << "Wrong data type";
        // A section needs at least its name.
        QTest::newRow("section without name") << file("TF07", header(8), {L({})}) << "Wrong object size";
        QTest::newRow("enginery id as text")
            << file("TF07", header(8), {L({T("Engineries"), L({T("1"), T("Fan"), Nul(), Nul()})})})
            << "Wrong data type";
        // Three fields are too few for an enginery. The four-field row above gets past the size
        // check and fails on the id's type.
        QTest::newRow("enginery of 3 fields")
            << file("TF07", header(8), {L({T("Engineries"), L({I(1), T("Fan"), Nul()})})})
            << "Wrong object size";
        QTest::newRow("motor without object")
            << file("TF07", header(8), {L({T("Engineries"), enginery(1, "Blind")})}) << "Wrong data type";
        // A Camera object needs more than its single URL element.
        QTest::newRow("camera without codec")
            << file("TF07", header(8), {L({T("Engineries"), enginery(1, "Camera", L({T("rtsp://x")}))})})
            << "Wrong object size";
        // In TF07 a DimmingLight object needs more than one element; dimmingLightByFormat uses
        // four.
        QTest::newRow("TF07 dimmer with one element")
            << file("TF07", header(8), {L({T("Engineries"), enginery(1, "DimmingLight", L({I(11)}))})})
            << "Wrong object size";
        QTest::newRow("group members not integers")
            << file("TF07", header(8),
                    {L({T("Subgineries"), L({I(1), T("Lighting"), I(1), Nul(), L({R(1)})})})})
            << "Wrong data type";
        QTest::newRow("climate options of 3")
            << file("TF07", header(8),
                    {L({T("Subgineries"), L({I(1), T("Climate"), I(1), L({Nul(), Nul(), Nul()}), L({})})})})
            << "Wrong object size";
        QTest::newRow("location without arrangements")
            << file("TF07", header(8),
                    {L({T("Locations"), L({I(1), Nul(), T("R"), Nul(), L({}), L({}), Nul()})})})
            << "Wrong data type";
        // An arrangement needs at least seven fields.
        QTest::newRow("arrangement of 6")
            << file("TF07", header(8),
                    {L({T("Locations"), locationWith(L({R(1), R(2), R(3), R(0), R(0), R(0)}))})})
            << "Wrong object size";
        // TF05 refuses an eight-field arrangement, while arrangementFields shows that nine fields
        // load.
        QTest::newRow("arrangement of 8 in TF05")
            << file("TF05", header(8), {L({T("Locations"), locationWith(arrangementNode(8))})})
            << "Wrong object size";
        // A vertex must have six reals; five are too few.
        QTest::newRow("vertex of 5 reals")
            << file("TF07", header(8),
                    {L({T("Models"),
                        modelWith(L({R(0), R(0), R(0), R(0), R(0)}), L({I(0), I(3), R(5), T("S")}))})})
            << "Wrong object size";
        // Integers are not promoted to reals inside a vertex.
        QTest::newRow("vertex with an integer")
            << file("TF07", header(8),
                    {L({T("Models"),
                        modelWith(L({R(0), R(0), I(0), R(0), R(0), R(1)}), L({I(0), I(3), R(5), T("S")}))})})
            << "Wrong data type";
        // The surface owner is a real that must convert to an integer id; NaN and 1e300 are
        // refused, while 29026.0 is accepted in nullListsAndRealIds.
        QTest::newRow("surface owner NaN")
            << file("TF07", header(8),
                    {L({T("Models"), modelWith(L({R(0), R(0), R(0), R(0), R(0), R(1)}),
                                               L({I(0), I(3), R(std::nan("")), T("S")}))})})
            << "Wrong data type";
        QTest::newRow("surface owner 1e300")
            << file("TF07", header(8),
                    {L({T("Models"), modelWith(L({R(0), R(0), R(0), R(0), R(0), R(1)}),
                                               L({I(0), I(3), R(1e300), T("S")}))})})
            << "Wrong data type";
        // Dropping the last byte leaves the final block short.
        QTest::newRow("truncated by one byte") << valid.left(valid.size() - 1) << "Error block size";
        // Forty bytes end in the middle of a text, so the length check on the string fails.
        QTest::newRow("cut inside a text") << valid.left(40) << "Wrong string size";
        // The appended bytes form one more section that carries a node type the loader does not
        // know.
        QTest::newRow("unknown type in a section") << valid + QByteArray::fromHex("0602000000050100000041"
                                                                                  "07")
                                                   << "Unknown type";
        // Each appended fragment opens one more nested level, three hundred in all. The stream
        // then ends, and the expected result is the block-size error.
        QByteArray deep = QByteArray("TF07") + bytes(header(8));
        for (int i = 0; i < 300; ++i)
            deep += QByteArray::fromHex("0601000000");
        deep += char(0);
        QTest::newRow("nesting 300 deep") << deep << "Error block size";
        // A section that declares a huge element count but carries almost no data must fail with
        // the block-size error.
        QTest::newRow("section count 2^31-1")
            << QByteArray("TF07") + bytes(header(8)) + QByteArray::fromHex("06ffffff7f0500000000")
            << "Error block size";
    }
    void errors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QCOMPARE(loadError(bytes), message);
    }

    // A file with only a tag and header loads with every collection empty.
    void tagAndHeaderOnly_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("fields");
        QTest::newRow("TF04") << "TF04" << 7;
        QTest::newRow("TF05") << "TF05" << 8;
        QTest::newRow("TF07") << "TF07" << 8;
    }
    void tagAndHeaderOnly()
    {
        QFETCH(QString, tag);
        QFETCH(int, fields);
        // The header builder's values are checked below: version "3.0", project id 7, pin "1234",
        // root location 1, and "Caption" only when there are eight fields.
        const Data d = load(file(tag, header(fields)));
        QCOMPARE(d.formatVersion, QString("3.0"));
        QCOMPARE(d.projectId, 7);
        QCOMPARE(d.pin, QString("1234"));
        QCOMPARE(d.rootLocationId, 1);
        QCOMPARE(d.caption, fields == 8 ? QString("Caption") : QString());
        QVERIFY(d.engineries.empty() && d.groups.empty() && d.locations.empty() && d.models.empty());
    }

    // Section order and repetition: the unknown "Notes" section is skipped. Engineries sections
    // add up to 1 + 2 + 0 = 3 records. The second Locations section replaces the first. A section
    // holding only its name loads as empty.
    void sections()
    {
        const Node loc1 = locationWith(arrangementNode(7));
        const Node loc2 = L({I(2), T("2"), T("Second"), L({}), L({I(1), I(2)}), L({}), L({I(5)})});
        const Data d = load(file("TF07", header(8),
                                 {L({T("Notes"), T("free text"), L({I(1), R(2)}), Nul()}),
                                  L({T("Engineries"), enginery(1, "Fan")}), L({T("Locations"), loc1}),
                                  L({T("Engineries"), enginery(2, "Fan"), enginery(3, "Fan")}),
                                  L({T("Locations"), loc2}), L({T("Engineries")})}));
        QCOMPARE(int(d.engineries.size()), 3); // appended
        QCOMPARE(d.engineries[2]->id, 3);
        QCOMPARE(int(d.locations.size()), 1); // replaced
        QCOMPARE(d.locations[0]->name, QString("Second"));
        QCOMPARE(d.locations[0]->engineries, std::vector<qint32>{5});
        QVERIFY(d.locations[0]->arrangements.empty());
    }

    // Arrangement title and widgets are read only with nine fields in TF05 or later. TF04 accepts
    // nine fields but keeps neither, and seven fields work in every format.
    void arrangementFields_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("widgets");
        QTest::newRow("7 fields, TF07") << "TF07" << 7 << "" << 0;
        QTest::newRow("9 fields, TF04") << "TF04" << 9 << "" << 0;
        QTest::newRow("9 fields, TF05") << "TF05" << 9 << "Top" << 1;
        QTest::newRow("7 fields, TF04") << "TF04" << 7 << "" << 0;
    }
    void arrangementFields()
    {
        QFETCH(QString, tag);
        QFETCH(int, fields);
        QFETCH(QString, title);
        QFETCH(int, widgets);
        // TF04 needs a seven-field header; the others need eight.
        const Data d = load(file(tag, header(tag == "TF04" ? 7 : 8),
                                 {L({T("Locations"), locationWith(arrangementNode(fields))})}));
        const auto &a = *d.locations.at(0)->arrangements.at(0);
        QCOMPARE(a.title, title);
        QCOMPARE(int(a.widgets.size()), widgets);
        QCOMPARE(a.eye.z, 3.0);
        QCOMPARE(a.models.at(0)->modelId, 10);
        QVERIFY(a.models.at(0)->visible);
        if (widgets)
            QCOMPARE(a.widgets[0]->objectId, 5);
    }

    // The first element of a DimmingLight object is its position count, 11 here. TF05 ignores the
    // other three and keeps {0, 0, 100}, while TF07 reads them as extras {1, 2, 3}. A
    // SwitchingLight variant is read from its object only in TF07.
    void dimmingLightByFormat()
    {
        const Node object = L({I(11), I(1), I(2), I(3)});
        const auto tf5 = load(file("TF05", header(8),
                                   {L({T("Engineries"), enginery(1, "DimmingLight", object),
                                       enginery(2, "SwitchingLight", L({I(3)}))})}));
        auto *dim = dynamic_cast<DimmingLight *>(tf5.engineries[0].get());
        QCOMPARE(dim->positionCount, 11);
        QCOMPARE(dim->extras, (std::array<qint32, 3>{{0, 0, 100}}));
        QCOMPARE(dynamic_cast<SwitchingLight *>(tf5.engineries[1].get())->variant, 0);
        const auto tf7 = load(file("TF07", header(8),
                                   {L({T("Engineries"), enginery(1, "DimmingLight", object),
                                       enginery(2, "SwitchingLight", L({I(3)}))})}));
        QCOMPARE(dynamic_cast<DimmingLight *>(tf7.engineries[0].get())->extras,
                 (std::array<qint32, 3>{{1, 2, 3}}));
        QCOMPARE(dynamic_cast<SwitchingLight *>(tf7.engineries[1].get())->variant, 3);
    }

    void scenarioWithoutStatusBar()
    {
        // A Scenario with a null field 4 logs this debug line. ignoreMessage both requires the
        // line and keeps it out of the output.
        QTest::ignoreMessage(QtDebugMsg, "Scenario without Status Bar struct");
        const Data d = load(file("TF07", header(8), {L({T("Engineries"), enginery(1, "Scenario")})}));
        auto *s = dynamic_cast<Scenario *>(d.engineries.at(0).get());
        QVERIFY(s && !s->hasStatusBar);
    }

    void nullListsAndRealIds()
    {
        // Null in place of the transitions, controls and location enginery lists gives empty
        // vectors rather than an error.
        const Node loc = L({I(1), Nul(), T("R"), L({}), L({I(1)}), L({L({I(10), Nul(), Nul()})}), Nul()});
        const Node model =
            modelWith(L({R(0), R(0), R(0), R(0), R(0), R(1)}), L({I(0), I(3), R(29026.0), T("Z")}));
        const Data d = load(file("TF07", header(8), {L({T("Locations"), loc}), L({T("Models"), model})}));
        const auto &placed = *d.locations.at(0)->models.at(0);
        QVERIFY(placed.transitions.empty());
        QVERIFY(placed.controls.empty());
        QVERIFY(d.locations.at(0)->engineries.empty());
        QCOMPARE(d.models.at(0)->surfaces.at(0)->controlId, 29026);
        QCOMPARE(d.models.at(0)->surfaces.at(0)->role, QString("Z"));
        QCOMPARE(d.models.at(0)->vertices.at(0).nz, 1.f);
    }

    // The four Climate options map in order to temperature, thermoregulator, fan and heated floor.
    // An entry counts as present when it is not null, even if it is an empty list. Inside the
    // thermostat, null modes are absent, while an empty louver list is present with no names. A
    // group of another type ignores its options field but still reads its members.
    void climateOptions()
    {
        const Node thermostat =
            L({L({R(278.15), R(308.15), R(0.5)}), L({T("Manual"), T("Auto")}), Nul(), Nul(), L({})});
        const Data d = load(
            file("TF07", header(8),
                 {L({T("Subgineries"),
                     L({I(1), T("Climate"), I(3), L({L({}), thermostat, Nul(), Nul()}), L({I(7), I(8)})}),
                     L({I(2), T("Climate"), I(3), Nul(), L({})}),
                     L({I(3), T("Alarm"), I(3), T("ignored"), L({I(9)})})})}));
        auto *c = dynamic_cast<ClimateGroup *>(d.groups.at(0).get());
        QVERIFY(c);
        QVERIFY(c->hasTemperature && c->hasThermoregulator && !c->hasFan && !c->hasHeatedFloor);
        QCOMPARE(c->thermostat.target.maximum, 308.15);
        QCOMPARE(c->thermostat.presets.names, QStringList({"Manual", "Auto"}));
        QVERIFY(!c->thermostat.modes.present);
        QVERIFY(c->thermostat.louvers.present && c->thermostat.louvers.names.isEmpty());
        QCOMPARE(c->members, (std::vector<qint32>{7, 8}));
        auto *bare = dynamic_cast<ClimateGroup *>(d.groups.at(1).get());
        QVERIFY(bare && !bare->hasTemperature && !bare->hasThermoregulator);
        QVERIFY(!dynamic_cast<ClimateGroup *>(d.groups.at(2).get()));
        QCOMPARE(d.groups.at(2)->members, std::vector<qint32>{9});
    }

    // A record whose class does not match its type text is written with that type's defaults, so the
    // result loads.
    void writerFillsTypedDefaults()
    {
        // Plain EngineryData records carry type texts that normally need typed objects. Written at
        // format 6, they must load back as seven records, the first as a Panel.
        Data p;
        for (const char *type :
             {"Panel", "Camera", "DoorPhone", "Blind", "Thermoregulator", "Scenario", "DimmingLight"}) {
            auto e = std::make_shared<EngineryData>();
            e->id = int(p.engineries.size()) + 1;
            e->type = type;
            p.engineries.push_back(e);
        }
        // The Scenario record is written without a status bar, so loading it logs the debug line.
        QTest::ignoreMessage(QtDebugMsg, "Scenario without Status Bar struct");
        const Data d = load(ProjectWriter::write(p, 6));
        QCOMPARE(int(d.engineries.size()), 7);
        QVERIFY(dynamic_cast<Panel *>(d.engineries[0].get()));
        // Format 3 is refused when the writer is constructed.
        QVERIFY_EXCEPTION_THROWN(ProjectWriter(3), std::invalid_argument);
    }
};

// Runs the test under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestProjectData)
#include "tst_projectdata.moc"
