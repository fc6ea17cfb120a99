import QtQuick 2.15

// Every size of the interface, as a design value times the geometry scale (g) or the font scale (f)
// that the root view computes from the screen's physical size. Int keys truncate the product.
Item {
    property real geoScale: 1.0
    property real fontScale: 1.0
    // journal width: main.qml sets it to half the window width
    property int lw: 0
    // frame
    property int fl: Math.floor(35 * geoScale)
    property int ft: Math.floor(10 * geoScale)
    property int fr: Math.floor(35 * geoScale)
    property int fb: Math.floor(10 * geoScale)
    // buttons
    property int b: Math.floor(120 * geoScale)
    property int br: Math.floor(12 * geoScale)
    property int bf: Math.floor(6 * geoScale)
    property int bhr: Math.floor(120 * geoScale)
    property int btb: Math.floor(25 * fontScale)
    property int btm: Math.floor(20 * fontScale)
    property int bts: Math.floor(17 * fontScale)
    // navigation, side bars, misc
    property int nd: Math.floor(20 * geoScale)
    property int nb: Math.floor(10 * geoScale)
    property int sf: Math.floor(12 * geoScale)
    property int sv: Math.floor(20 * geoScale)
    property int sh: Math.floor(40 * geoScale)
    property int spw: Math.floor(100 * geoScale)
    property int sph: Math.floor(160 * geoScale)
    property int sm: Math.floor(80 * geoScale)
    property int sd: Math.floor(8 * geoScale)
    property int sz: Math.floor(120 * geoScale)
    property int ul: Math.floor(80 * geoScale)
    property int uld: Math.floor(60 * geoScale)
    property int ib: Math.floor(120 * geoScale)
    property int ibw: Math.floor(160 * geoScale)
    property real glw: 3 * geoScale
    property real iaw: 6 * geoScale
    property int md: Math.floor(60 * geoScale)
    property int mfs: Math.floor(20 * fontScale)
    // slider
    property int slw: Math.floor(160 * geoScale)
    property int slh: Math.floor(460 * geoScale)
    property int slr: Math.floor(32 * geoScale)
    property int sld: Math.floor(20 * geoScale)
    property int slri: Math.floor(16 * geoScale)
    property int slbw: Math.floor(120 * geoScale)
    property int slbh: Math.floor(60 * geoScale)
    property int slrb: Math.floor(12 * geoScale)
    property int slcw: Math.floor(6 * geoScale)
    property int slsh: Math.floor(350 * geoScale)
    // RGB colour adjuster
    property int rgbw: Math.floor(600 * geoScale)
    property int rgbh: Math.floor(400 * geoScale)
    property int rgbr: Math.floor(16 * geoScale)
    property int rgbd: Math.floor(10 * geoScale)
    property int rgbri: Math.floor(8 * geoScale)
    property int rgbbw: Math.floor(120 * geoScale)
    property int rgbbh: Math.floor(60 * geoScale)
    property int rgbrb: Math.floor(8 * geoScale)
    property int rgbcw: Math.floor(6 * geoScale)
    property int rgbl: Math.floor(16 * geoScale)
    property int rgbdi: Math.floor(8 * geoScale)
    // pinpad bar
    property int aw: Math.floor(1200 * geoScale)
    property int ah: Math.floor(912 * geoScale)
    property int af: Math.floor(6 * geoScale)
    property int apbh: Math.floor(8 * geoScale)
    property int ab: Math.floor(120 * geoScale)
    property int abl: Math.floor(260 * geoScale)
    property int abr: Math.floor(12 * geoScale)
    property int adf: Math.floor(120 * geoScale)
    property int ad: Math.floor(60 * geoScale)
    property int adbv: Math.floor(40 * geoScale)
    property int adbh: Math.floor(20 * geoScale)
    property int atdf: Math.floor(120 * geoScale)
    property int atw: Math.floor(500 * geoScale)
    property int atv1: Math.floor(350 * geoScale)
    property int at1: Math.floor(15 * geoScale)
    property int ath1: Math.floor(300 * geoScale)
    property int at2: Math.floor(12 * geoScale)
    property int atv2: Math.floor(60 * geoScale)
    property int ath2: Math.floor(200 * geoScale)
    // demo text (unscaled)
    property int mbf: 10
    property int mm1f: 30
    property int mm2f: 40
    property int mef: 80
    property int mbo: 0
    property int mm1o: 1
    property int mm2o: 1
    property int meo: 0
    property real mbl: 0.2
    property real mml: 1.5
    property real mel: 0.2
    // journal (events bar)
    property int lh: Math.floor(100 * geoScale)
    property int lf: Math.floor(56 * geoScale)
    property int lss: Math.floor(4 * geoScale)
    property int lps: Math.floor(60 * geoScale)
    property int lcs: Math.floor(20 * geoScale)
    property int lcw2: Math.floor(400 * geoScale)
    property int lcw4: Math.floor(180 * geoScale)
    property int lcw5: Math.floor(96 * geoScale)
    property int lct2: Math.floor(15 * fontScale)
    property int lct3: Math.floor(15 * fontScale)
    property int lct4: Math.floor(11 * fontScale)
    property int lct5: Math.floor(14 * fontScale)
    // door phone
    property int dpw: Math.floor(1760 * geoScale)
    property int dph: Math.floor(1080 * geoScale)
    property int dpf: Math.floor(60 * geoScale)
    property int dpfv: Math.floor(20 * geoScale)
    property int dpbw: Math.floor(120 * geoScale)
    property int dpsh: Math.floor(360 * geoScale)
    property int dpmmh: Math.floor(120 * geoScale)
    property int dppuh: Math.floor(240 * geoScale)
    property int dpoh: Math.floor(240 * geoScale)
    // thermo legend
    property int tmh: Math.floor(816 * geoScale)
    property int tmw: Math.floor(220 * geoScale)
    property int tml: Math.floor(60 * geoScale)
    property int tmf: Math.floor(32 * geoScale)
    property int tmfs: Math.floor(15 * fontScale)
    property int tmtf: Math.floor(20 * geoScale)
    property int tmbh: Math.floor(100 * geoScale)
    property int tmsh: Math.floor(40 * geoScale)
    property int tmsw: Math.floor(20 * geoScale)
    property int tms: Math.floor(6 * geoScale)
    property int tmbw: Math.floor(156 * geoScale)
    property int tmbh1: Math.floor(120 * geoScale)
    property int tmbr: Math.floor(12 * geoScale)
    property int tmbf: Math.floor(6 * geoScale)
    property int tmhl: Math.floor(500 * geoScale)
    // temperature label
    property int tvw: Math.floor(180 * geoScale)
    property int tvwc: Math.floor(120 * geoScale)
    property int tvh: Math.floor(60 * geoScale)
    property int tvb: Math.floor(8 * geoScale)
    property int tvr: Math.floor(12 * geoScale)
    property int tvfs: Math.floor(15 * fontScale)
    property int tvaw: Math.floor(40 * geoScale)
    property int tvah: Math.floor(40 * geoScale)
    // side-bar colour of each group (numbered as the groups: access 0 ... water 7)
    property var groupColors: ({
        0: Skin.subgineryAccessColor,
        1: Skin.subgineryAlarmColor,
        2: Skin.subgineryClimateColor,
        3: Skin.subgineryHandlingColor,
        4: Skin.subgineryLightingColor,
        5: Skin.subgineryMechanicsColor,
        6: Skin.subgineryMultiroomColor,
        7: Skin.subgineryWaterColor
    })
}
