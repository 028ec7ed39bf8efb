// The generated asset tree: every picture the game names is shipped in both size classes, the sheets,
// fonts and particle files are well-formed, and the sounds are real MP3 and Ogg files.
#include "tests/assetgen/AssetFiles.h"
#include "tools/assetgen/Generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace kelvara::test {
namespace {

namespace fs = std::filesystem;

// Fills a printf pattern with one or two numbers: fmt("o%d_%d.png", 3, 7) gives "o3_7.png". A
// pattern with a single %d leaves b unused, which printf permits. The result is cut at 63
// characters, so patterns must stay short.
std::string fmt(const char* pattern, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// Pictures the game opens as image files (not atlas frames), so they must be files of their own.
std::vector<std::string> neededLooseFiles() {
    // These names are also appended to neededPictures(), so the picture test looks for them twice:
    // once among frames and files together, and once among loose files alone. A picture packed
    // only into a sheet fails the second check.
    std::vector<std::string> n;
    for (int i = 1; i <= 8; ++i) n.push_back(fmt("p%d.png", i));
    for (int i = 1; i <= 7; ++i) n.push_back(fmt("pop_h%d.png", i));
    for (int i = 0; i <= 23; ++i) n.push_back(fmt("l%d.jpg", i));
    for (const char* name : {"pop_hl.png", "pop_hll.png", "pop_c8.png", "cella.png", "cellb.png", "cellc.png",
                             "celld.png", "celle.png", "cellf.png", "corner1.png", "corner2.png", "bbg1.png",
                             "bbg2.png", "bgp.png", "bgl.png", "logo.png", "lend.jpg"})
        n.push_back(name);
    return n;
}

// Picture names the game asks for, with the families expanded over the ranges the game uses.
std::vector<std::string> neededPictures() {
    std::vector<std::string> n;
    // Number of idle frames for c = 1 to 8, stored from index 0. The family c = 0 has no entry
    // here and gets its count where the table is read.
    static const int idle[8] = {8, 10, 7, 10, 10, 7, 10, 11};
    for (int c = 0; c <= 8; ++c) {
        // Each pattern takes the one number c, so "f%dx2.png" becomes "f3x2.png" for c = 3; the 2
        // there is literal text.
        for (const char* p : {"o%d.png", "h%d.png", "v%d.png", "b%d.png", "k%d.png", "he%d.png", "ca%d.png",
                              "f%d.png", "f%dx2.png"})
            n.push_back(fmt(p, c));
        // The test on c keeps the index from reaching -1. For c = 4 it reads idle[3] = 10 and asks
        // for o4_1.png to o4_10.png; for c = 0 it asks for o0_1.png to o0_7.png.
        int frames = c >= 1 ? idle[c - 1] : 7;
        for (int k = 1; k <= frames; ++k) n.push_back(fmt("o%d_%d.png", c, k));
    }
    for (int layer = 1; layer <= 3; ++layer) {
        n.push_back(fmt("c%d.png", layer));
        for (int k = 1; k <= 13; ++k) n.push_back(fmt("c%d_%d.png", layer, k));
    }
    for (int t = 1; t <= 4; ++t) {
        n.push_back(fmt("tr%d.png", t));
        n.push_back(fmt("tr%d_2.png", t));
        // The first family has no _1 picture to ask for: t = 1 needs tr1.png and tr1_2.png, while
        // t = 2 needs tr2.png, tr2_1.png and tr2_2.png.
        if (t != 1) n.push_back(fmt("tr%d_1.png", t));
    }
    for (int d = 1; d <= 9; ++d)
        for (const char* p : {"weu%d.png", "wer%d.png", "wel%d.png"}) n.push_back(fmt(p, d));
    for (int k = 1; k <= 26; ++k) n.push_back(fmt("ll%d.png", k));
    for (int k = 1; k <= 19; ++k) n.push_back(fmt("w%d.png", k));
    for (int k = 1; k <= 14; ++k) n.push_back(fmt("ir%d.png", k));
    for (int k = 1; k <= 25; ++k) n.push_back(fmt("ba%d.png", k));
    for (int s = 1; s <= 3; ++s)
        for (int l = 1; l <= 12; ++l) n.push_back(fmt("topl%d_%d.png", s, l));
    for (int i = 1; i <= 7; ++i) {
        n.push_back(fmt("pow%d.png", i));
        n.push_back(fmt("pows%d.png", i));
    }
    for (int i = 1; i <= 3; ++i) {
        n.push_back(fmt("pstar%d.png", i));
        n.push_back(fmt("pstarb%d.png", i));
        n.push_back(fmt("lstar%d.png", i));
    }
    for (int i = 1; i <= 39; ++i) n.push_back(fmt("av%d.png", i));
    for (int p = 1; p <= 5; ++p)
        for (int i = 1; i <= 3; ++i) n.push_back(fmt("p%d_%d.png", p, i));
    for (const char* name :
         {"joker.png", "l1.png", "l2.png", "key.png", "helium.png", "bounce.png", "seqbounce.png", "shine.png",
          "nullpx1.png", "bbgc.png", "objectselect.png", "sprial.png", "li0.png", "li0x2.png",
          "game_top_header.png", "game_top_header_lanscape.png", "top_count_bg3.png", "top_count_bg3_lanscape.png",
          "top_count_bg2.png", "top_count_bg2_lanscape.png", "top_count_bg1.png", "top_count_bg1_landscape.png",
          "top_count_bg.png", "top_count_bg_landscape.png", "top_count_bg1s.png", "top_count_bgs.png",
          "header_point_bgl.png", "gamestarh.png", "gamestarn.png", "targetbg.png", "tick1.png", "tick2.png",
          "header_target_point_bgs.png", "header_target_point_bgl.png", "game_bottom.png", "btn_menu.png",
          "btn_menu_a.png", "btn_menu_effect.png", "btn_menu_effectp.png", "btn_menu_sound.png",
          "btn_menu_soundp.png", "btn_menu_exit.png", "btn_menu_bg1.png", "pow5plus.png", "pow25plus.png",
          "pow5pluss.png", "pow25pluss.png", "powlock.png", "powlocks.png", "powcount.png", "powplus.png",
          "pow_use_ok.png", "pow_use_cancel.png", "life_count.png", "give_life_gold.png", "give_life_goldh.png",
          "gold_count.png", "popup_bg_light1.png", "popup_bg_light2.png", "popup_broke_heart.png",
          "popup_button_blue.png", "popup_button_blueh.png", "popup_button_closex.png", "popup_button_closexh.png",
          "popup_button_green.png", "popup_button_greenh.png", "popup_button_orage.png", "popup_button_orageh.png",
          "popup_button_pink.png", "popup_button_pinkh.png", "popup_button_purple.png", "popup_button_purpleh.png",
          "popup_button_red.png", "popup_button_redh.png", "popup_button_small_green.png",
          "popup_button_small_pink.png", "popup_button_small_purple.png", "popup_buy_bg.png",
          "popup_buy_button.png", "popup_buy_button_like.png", "popup_buy_button_rate.png",
          "popup_complate_bg.png", "popup_fail_bg.png", "popup_list1_bg.png", "popup_list2_bg.png",
          "popup_score_avatar.png", "popup_score_avatar_select.png", "popup_score_scorebg.png",
          "popup_score_scorebg_select.png", "popup_target_back.png", "popup_target_t1.png", "popup_target_t2.png",
          "help_lock.png", "button_give.png", "button_help_request.png", "button_life_request.png",
          "button_advideo.png", "info.png", "loading.png", "orange_edit.png", "wifi.png", "wific.png", "wifinc.png",
          "g1.png", "message_h1.png", "message_h2.png", "message_l1.png", "message_l2.png", "main_btn_fb.png",
          "main_btn_play.png", "main_c1.png", "main_c2.png", "main_c3.png", "main_cl.png", "main_cloud.png",
          "main_cp.png", "main_fblogout.png", "main_logo.png", "main_share.png", "main_support.png",
          "btn_level.png", "btn_level_avatar.png", "btn_levelp.png", "btn_levels.png", "levelbg.png",
          "level_avatar.png", "message.png", "message_bg.png"})
        n.push_back(name);
    // Adding the loose names here makes this list the complete set, so a loose picture must not be
    // repeated by hand in the literals above.
    for (const std::string& f : neededLooseFiles()) n.push_back(f);
    return n;
}

// Each string serves as both the start of a folder name ("480X320_P") and the start of the sheet
// file names inside it, so it must match the generator's spelling exactly, capital X included.
const char* const kClasses[] = {"480X320", "1280X720"};

// Gives each test a freshly generated tree in its own temporary folder. A test calls generate()
// first, with just the groups it reads, then reaches files through path(); TearDown() deletes
// whatever tree dir_ names at the end.
class GeneratedAssets : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE needs that in the function that uses it. The thread count
    // matters to the test that compares runs; the others take the default of 4.
    void generate(bool pictures, bool fonts, bool sounds, bool particles, unsigned threads = 4) {
        // The test name and process id together form the folder name, so tests running in parallel
        // processes do not write into each other's trees. Two calls within one test give the same
        // path.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = (fs::temp_directory_path() / ("kelvara-assetgen-" + std::string(info->name()) + "-" +
                                             std::to_string(::getpid())))
                   .string();
        // Clears what an earlier run or an earlier call in the same test left at this path.
        // Without it stale files could satisfy the checks or upset the comparison with the
        // manifest.
        fs::remove_all(dir_);
        assetgen::GenerateOptions options;
        options.pictures = pictures;
        options.fonts = fonts;
        options.sounds = sounds;
        options.particles = particles;
        options.threads = threads;
        ASSERT_TRUE(assetgen::generateAssets(dir_, options));
    }
    // Runs after a failed assertion too, so trees do not pile up in the temporary folder. The
    // check for empty covers a test that never generated, or that has let go of its tree.
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string path(const std::string& rel) const { return dir_ + "/" + rel; }

    // Every sheet plist of a class (the four game sheets and the map sheet).
    std::vector<std::string> sheetsOf(const std::string& cls) const {
        std::vector<std::string> s;
        // Here %s is the class name, so the parts join to "480X320_KT/480X320_1.plist" and, for
        // the map sheet, "480X320_M/480X320_Map.plist", relative to dir_.
        for (const char* sheet : {"_KT/%s_1", "_KT/%s_2", "_KT/%s_3", "_KT/%s_4", "_M/%s_Map"}) {
            char buf[80];
            std::snprintf(buf, sizeof buf, sheet, cls.c_str());
            s.push_back(cls + buf + ".plist");
        }
        return s;
    }

    std::string dir_;
};

// Gathers the names each class offers, from sheet frames and from loose files, and checks them
// against the two lists of needed names. The sizes collected on the way then serve to compare the
// two classes.
TEST_F(GeneratedAssets, EveryNamedPictureIsAFrameOrAFileInBothClasses) {
    generate(true, false, false, false);
    std::map<std::string, std::map<std::string, Box>> sizes;  // class → name → size
    for (const char* cls : kClasses) {
        std::set<std::string> available;
        for (const std::string& sheet : sheetsOf(cls)) {
            SheetFile s = readSheet(path(sheet));
            ASSERT_TRUE(s.ok) << sheet << ": " << s.error;
            for (const auto& [name, f] : s.frames) {
                // insert() reports false in its second member when the name is already in the set.
                // As the set starts empty for each class, that means an earlier sheet of the same
                // class holds this frame.
                EXPECT_TRUE(available.insert(name).second) << name << " is in two sheets of " << cls;
                sizes[cls][name] = f.frame;
            }
        }
        // Kept apart from available so that the last check can tell a real file from a frame of
        // the same name.
        std::set<std::string> looseFiles;
        for (const char* folder : {"_P", "_M"})
            for (const auto& e : fs::directory_iterator(path(std::string(cls) + folder))) {
                std::string name = e.path().filename().string();
                // rfind with position 0 can match only at the start, so this is a prefix test. It
                // skips names such as 480X320_Map.plist, which would otherwise count as loose
                // pictures.
                if (name.rfind(cls, 0) == 0) continue;  // the sheets' own textures and lists
                looseFiles.insert(name);
                available.insert(name);
                int w = 0, h = 0;
                // Files that are not PNGs, such as the .jpg pictures, get no entry in sizes. They
                // are checked for presence but take no part in the size comparison below.
                if (pngSize(e.path().string(), w, h)) sizes[cls][name] = {0, 0, w, h};
            }
        for (const std::string& name : neededPictures()) EXPECT_TRUE(available.count(name)) << cls << " lacks " << name;
        for (const std::string& name : neededLooseFiles())
            EXPECT_TRUE(looseFiles.count(name)) << cls << " lacks the file " << name;
    }
    // The small class is drawn at half the size (one pixel of rounding, one pixel at least).
    for (const auto& [name, big] : sizes["1280X720"]) {
        // Must come before the lookup below: operator[] would quietly add an empty box for a
        // missing name, and the failure would then read as a wrong size.
        ASSERT_TRUE(sizes["480X320"].count(name)) << name << " exists only in 1280X720";
        const Box& small = sizes["480X320"][name];
        // The halving is integer division with a tolerance of one: a width of 101 expects 50 and
        // accepts 49 to 51. For a width of 1 the division gives 0, which max() raises to 1.
        EXPECT_LE(std::abs(small.w - std::max(1, big.w / 2)), 1) << name;
        EXPECT_LE(std::abs(small.h - std::max(1, big.h / 2)), 1) << name;
    }
}

TEST_F(GeneratedAssets, SheetsAreWellFormedAndEveryFrameLiesInsideItsTexture) {
    // Particles are generated along with pictures because the second half of this test reads the
    // particle lists and their textures.
    generate(true, false, false, true);
    for (const char* cls : kClasses) {
        for (const std::string& sheet : sheetsOf(cls)) {
            SheetFile s = readSheet(path(sheet));
            ASSERT_TRUE(s.ok) << sheet << ": " << s.error;
            // The texture name inside a sheet is taken relative to the folder of the plist, not to
            // the root of the tree.
            std::string folder = fs::path(path(sheet)).parent_path().string();
            int w = 0, h = 0;
            ASSERT_TRUE(pngSize(folder + "/" + s.texture, w, h)) << sheet << " names a missing texture " << s.texture;
            EXPECT_EQ(w, s.width) << sheet;
            EXPECT_EQ(h, s.height) << sheet;
            EXPECT_LE(std::max(w, h), 2048) << sheet;
            std::vector<std::pair<std::string, Box>> placed;
            for (const auto& [name, f] : s.frames) {
                const Box& b = f.frame;
                // Right and bottom edges are exclusive, so a frame may end flush with the texture:
                // x = 90 and w = 10 fit a width of 100. Empty frames fail.
                EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.w > 0 && b.h > 0 && b.x + b.w <= w && b.y + b.h <= h)
                    << sheet << ": " << name << " lies outside " << w << "x" << h;
                // This and the next three checks require frames to be stored upright and
                // untrimmed: no rotation, no offset, and a source size equal to the packed size.
                EXPECT_FALSE(f.rotated) << name;
                EXPECT_EQ(f.offset, "{0,0}") << name;
                EXPECT_EQ(f.sourceW, b.w) << name;
                EXPECT_EQ(f.sourceH, b.h) << name;
                // Compares the frame with those handled before it, so each pair is tested once and
                // no frame meets itself. The strict comparisons let neighbours touch: a box ending
                // at x = 10 and one starting at 10 do not overlap.
                for (const auto& [other, o] : placed)
                    EXPECT_FALSE(b.x < o.x + o.w && o.x < b.x + b.w && b.y < o.y + o.h && o.y < b.y + b.h)
                        << name << " overlaps " << other;
                placed.push_back({name, b});
            }
        }
        // Particle descriptions parse and their textures lie beside them.
        for (const char* file : {"stars.plist", "level_comp.plist", "pollen.plist", "fountain_blue.plist",
                                 "fountain_green.plist", "hole.plist", "sphere_stars.plist", "smoke_green.plist",
                                 "snow.plist", "octopus.plist"}) {
            std::string p = path(std::string(cls) + "_P/" + file);
            // Reads at most 65536 bytes; a key beyond that point would count as missing.
            std::string text = fileHead(p, 1 << 16);
            ASSERT_NE(text.find("<key>maxParticles</key>"), std::string::npos) << p;
            for (const char* key : {"emitterType", "duration", "angle", "speed", "gravityx", "gravityy",
                                    "particleLifespan", "startParticleSize", "finishParticleSize", "startColorRed",
                                    "finishColorAlpha", "blendFuncSource", "blendFuncDestination"})
                EXPECT_NE(text.find(std::string("<key>") + key + "</key>"), std::string::npos) << p << " lacks " << key;
            size_t at = text.find("<key>textureFileName</key>");
            ASSERT_NE(at, std::string::npos) << p;
            // Takes the first string element after the key, which in a property list is the key's
            // value. The 8 is the length of "<string>", so open points at the first character of
            // the file name.
            size_t open = text.find("<string>", at) + 8;
            std::string texture = text.substr(open, text.find("</string>", open) - open);
            int w = 0, h = 0;
            EXPECT_TRUE(pngSize(path(std::string(cls) + "_P/" + texture), w, h)) << p << " names " << texture;
        }
    }
}

// Binary mode keeps the bytes unchanged on platforms that translate line ends. The empty braces
// make the end-of-stream iterator. A file that cannot be opened reads as an empty string.
std::string wholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Generates the tree with one thread and again with seven, then demands the same file list and the
// same bytes, so output must not depend on which thread finishes first.
TEST_F(GeneratedAssets, PicturesAreTheSameWhateverTheNumberOfThreads) {
    generate(true, false, false, false, 1);
    std::string single = dir_;
    dir_.clear();  // keep the first tree until the comparison is done
    // The second generate() computes the same path and wipes it first, so the first tree has to
    // move aside under another name.
    fs::rename(single, single + "-1");
    single += "-1";
    generate(true, false, false, false, 7);
    std::vector<std::string> files = filesUnder(dir_);
    // Compares the lists first because the loop below walks the second tree's files and would not
    // notice one that exists only in the first.
    EXPECT_EQ(filesUnder(single), files);
    // Comparing inside EXPECT_TRUE keeps whole binary files out of the failure message, which
    // EXPECT_EQ would print.
    for (const std::string& f : files) EXPECT_TRUE(wholeFile(single + "/" + f) == wholeFile(path(f))) << f << " differs";
    // TearDown() knows only dir_, which now names the second tree, so the renamed one is removed
    // here.
    fs::remove_all(single);
}

TEST_F(GeneratedAssets, FontsParseHoldTheInterfaceCharactersAndFitTheirPage) {
    generate(false, true, false, false);
    for (const char* name : {"fnt_black_40", "fnt_brown_40", "fnt_red_40", "fnt_sblue_40", "fnt_sbrown_40",
                             "fnt_sgrey_40", "fnt_sred_40"}) {
        FontFile font = readFont(path(std::string("fonts/") + name + ".fnt"));
        ASSERT_TRUE(font.ok) << name << ": " << font.error;
        EXPECT_EQ(font.pages, 1) << name;
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(path("fonts/" + font.pageFile), w, h)) << name << " page " << font.pageFile;
        EXPECT_EQ(w, font.scaleW);
        EXPECT_EQ(h, font.scaleH);
        // The map holds one entry per character code, so a code listed twice would leave it
        // smaller than the declared count.
        EXPECT_EQ(size_t(font.declaredChars), font.chars.size()) << name;
        // Codes 32 to 126 are the printable ASCII characters, from space to tilde.
        for (unsigned c = 32; c < 127; ++c) EXPECT_TRUE(font.chars.count(c)) << name << " lacks " << c;
        EXPECT_TRUE(font.chars.count(0x2019)) << name << " lacks the typographic apostrophe";
        // Unlike sheet frames, a character box may be empty here, since a blank such as the space
        // has nothing to draw. The width of W below shows that visible characters do have a box.
        for (const auto& [id, b] : font.chars)
            EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= w && b.y + b.h <= h) << name << " char " << id;
        EXPECT_GT(font.chars[unsigned('W')].w, 0) << name;
    }
    // The manifest lists exactly what the run wrote.
    std::vector<std::string> files = filesUnder(dir_);
    // The manifest does not list itself, so it is taken out before the comparison.
    files.erase(std::find(files.begin(), files.end(), "manifest.txt"));
    std::vector<std::string> listed;
    std::istringstream manifest(fileHead(path("manifest.txt"), 1 << 20));
    for (std::string line; std::getline(manifest, line);) listed.push_back(line);
    // Vectors compare element by element, so the manifest must give the paths in the same order as
    // filesUnder(), not just the same set.
    EXPECT_EQ(listed, files);
}

TEST_F(GeneratedAssets, EverySoundIsAnMp3AndTheTracksAreAlsoOgg) {
    generate(false, false, true, false);
    // Names are matched to the letter, including the space in "helium_release effect.mp3";
    // correcting a spelling here would make the test look for a different file.
    std::vector<std::string> mp3 = {
        "happy1_loop_mp3.mp3", "happy2_loop_mp3.mp3", "all_button_click.mp3", "pop_up_opening_effect.mp3",
        "pop_up_closing_effect.mp3", "game_start_end_pop_up_opening_effect.mp3",
        "game_start_end_pop_up_closing_effect.mp3", "rocket_animation.mp3", "rocket_creation.mp3",
        "bomb_animation_effect.mp3", "bomb_creation_effect.mp3", "joker_creation.mp3", "bomb_rocket_effect.mp3",
        "double_bomb_effect.mp3", "double_rocket_effect.mp3", "double_joker_effect.mp3", "target_archived.mp3",
        "case_crash_steel.mp3", "case_crash_wood.mp3", "cloud_animation_effect.mp3", "cloud_creation_effect.mp3",
        "lock_effect.mp3", "lock_un_effect.mp3", "key_release_effect.mp3", "helium_inflation_effect.mp3",
        "helium_deflation_effect.mp3", "helium_release effect.mp3", "level_fail.mp3", "level_successfull.mp3",
        "end_of_game_confetti.mp3", "end_of_game_point_counter.mp3", "star_effect_01.mp3", "star_effect_02.mp3",
        "star_effect_03.mp3", "ballon_exchange_valid.mp3", "ballon_exchange_invalid.mp3",
        "balloon_modification.mp3", "buy_pup.mp3", "se_aha.mp3", "se_boo.mp3", "se_fancy.mp3", "se_grrr.mp3",
        "se_hurrah.mp3", "se_lovely.mp3", "se_no.mp3", "se_ohlala.mp3", "se_pee_yew.mp3", "se_uh_uh.mp3",
        "se_whoa.mp3", "se_yes.mp3", "se_yippie.mp3", "se_yooho.mp3"};
    // The 0 in the pattern is literal, giving 01 to 05; it would not pad correctly from 10
    // onwards.
    for (int i = 1; i <= 5; ++i) mp3.push_back(fmt("balloon_crash_boom_effect_0%d.mp3", i));
    for (const std::string& f : mp3) {
        // Four bytes cover both the two header bytes examined here and the "OggS" mark below. The
        // size is asserted first so that indexing a short or missing file is never reached.
        std::string head = fileHead(path("sound/" + f), 4);
        ASSERT_EQ(head.size(), 4u) << f;
        // An MPEG audio frame header: eleven set sync bits, then layer III.
        EXPECT_EQ((unsigned char)head[0], 0xFF) << f;
        // The mask keeps the top three bits, which with the eight of the first byte make the
        // eleven sync bits. A file that opens with a tag instead of audio fails here.
        EXPECT_EQ((unsigned char)head[1] & 0xE0, 0xE0) << f;
        // These two bits hold the layer, where binary 01 means layer III. A second byte of 0xFB
        // passes both tests: masked with 0xE0 it gives 0xE0, and with 0x06 it gives 0x02. The
        // version bits are not checked.
        EXPECT_EQ((unsigned char)head[1] & 0x06, 0x02) << f;
    }
    for (const char* f : {"happy1_loop_mp3.ogg", "happy2_loop_mp3.ogg"}) {
        // "OggS" is the mark that begins each page of an Ogg stream, so a proper file starts with
        // it.
        EXPECT_EQ(fileHead(path(std::string("sound/") + f), 4), "OggS") << f;
        // A looping track of about 20 to 30 s at 128 kbit/s is well over 200 kB.
        EXPECT_GT(fs::file_size(path(std::string("sound/") + f)), 100000u) << f;
    }
    // At 128 kbit/s a second takes 16000 bytes, so 20 s come to 320000, comfortably above this
    // bound; a track cut to half that length would fall below it.
    EXPECT_GT(fs::file_size(path("sound/happy1_loop_mp3.mp3")), 200000u);
}

}  // namespace
}  // namespace kelvara::test
