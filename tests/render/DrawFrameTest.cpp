// The picture of a play frame: cells, camera, player, status line, actors, frame rate.
#include "tests/render/DrawingFixture.h"
#include "game/sim/Drawing.h"
#include "game/sim/Plimbo.h"
#include "level/Catalogue.h"

namespace plimbo::test {
namespace {

constexpr std::uint32_t kRed = 0x00FF0000;
constexpr int kCharW = FakeRasterizer::kCharWidth;
constexpr int kLineH = FakeRasterizer::kLineHeight;

class DrawnFrame : public DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        World& w = g.world;
        w.Lives = 5;
        w.MaxHealth = 3;
        w.Health = 1;
        // The player below what most tests look at.
        w.PlayerX = 320;
        w.PlayerY = 400;
        SetGrid({"AAAAAAAAAA", "AAAAAAAAAA"});
    }
    const Surface& Frame() {
        DrawFrame(g);
        return platform.lastPicture;
    }
    void Spawn(int slot, ActorKind kind, int state, int x, int y) {
        ActorRec& a = g.world.Actors[static_cast<std::size_t>(slot)];
        a.Alive = kTrue;
        a.Kind = static_cast<std::int16_t>(kind);
        a.State = state;
        a.X = x;
        a.Y = y;
    }
};

TEST_F(DrawnFrame, EachCellIsDrawnFromItsCataloguePicture) {
    for (const CellInfo& cell : CellCatalogue()) {
        SCOPED_TRACE(std::string("code ") + cell.code);
        SetGrid({std::string("AA") + cell.code, "AAA"});
        g.world.AnimFrame = 4;
        ClearBuffer();
        DrawTile(g, 2, 0);
        const Rect32 at{64, 0, 96, 32};
        switch (cell.gameDraw) {
        case GameDraw::None:
            EXPECT_EQ(DrawnArea(Buffer()), Rect32{});
            break;
        case GameDraw::CoinAnimation:
            EXPECT_TRUE(ShowsCopy(Buffer(), at, kCoinSheetTag, 32 * 4, 0));
            break;
        default:
            EXPECT_TRUE(
                ShowsCopy(Buffer(), at, kTileSheetTag, 2 * cell.gamePos.x, 2 * cell.gamePos.y));
        }
    }
}

TEST_F(DrawnFrame, TilePicturesKeyingAndWhatDrawsNothing) {
    Surface& tiles = g.screen.display.Sheets[kTileSheet];
    tiles.At(10, 10) = kKeyColour;   // a white pixel in the metal block "B" at (0, 0)
    tiles.At(130, 140) = kKeyColour; // and one in the flag of "Z" at (64, 64)
    g.screen.display.Sheets[kCoinSheet].At(0, 10) = kKeyColour;
    // Lower case, a converted spawner, an empty cell: nothing.
    SetGrid({"BZ6I", "7aNA"});
    Grid cells = g.world.Cells;
    cells.SetCell(3, 1, Grid::kEmpty);
    g.world.Cells = cells;
    g.world.AnimFrame = 0;
    g.world.CamX = -8;
    g.world.CamY = -4;
    for (int row = -1; row <= 2; ++row) {
        for (int col = -1; col <= 4; ++col) {
            DrawTile(g, col, row);
        }
    }
    const Surface& b = Buffer();
    EXPECT_EQ(b.At(0, 0), SheetPixel(kTileSheetTag, 8, 4)); // "B" cut by the camera
    EXPECT_EQ(b.At(2, 6), kKeyColour);                      // opaque copies white
    EXPECT_EQ(b.At(26, 8), kBackground); // "Z" is keyed: its white pixel is left out
    EXPECT_EQ(b.At(27, 8), SheetPixel(kTileSheetTag, 131, 140));
    EXPECT_TRUE(RegionShows(b, {56, 0, 88, 28}, kTileSheetTag, 96, 228)); // "6" at (48, 112)
    EXPECT_EQ(b.At(88, 6), kBackground); // the coin's white pixel left out
    EXPECT_TRUE(RegionShows(b, {89, 0, 120, 28}, kCoinSheetTag, 1, 4));
    EXPECT_TRUE(RegionShows(b, {0, 28, 24, 60}, kTileSheetTag, 104, 256)); // "7" at (48, 128)
    EXPECT_TRUE(RegionIs(b, {24, 28, 120, 60}, kBackground)); // "a", "N", the empty cell
    EXPECT_TRUE(RegionIs(b, {0, 60, 640, 480}, kBackground)); // nothing off the grid
    EXPECT_TRUE(RegionIs(b, {120, 0, 640, 60}, kBackground));
}

TEST_F(DrawnFrame, StatusLineStandsAtItsFixedPlaces) {
    struct Case {
        int coins, lives, maxHealth, health;
    };
    const Case cases[] = {{7, 5, 3, 1}, {123, -1, 6, 6}, {0, 0, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("coins " + std::to_string(c.coins));
        World& w = g.world;
        w.Coins = c.coins;
        w.Lives = c.lives;
        w.MaxHealth = c.maxHealth;
        w.Health = c.health;
        w.Fps = 42;
        const Surface& f = Frame();
        // Coin icon at 640 minus the width of 8 spaces and "100"; the count where "     100"
        // would begin, written from there to the right.
        EXPECT_TRUE(RegionShows(f, {530, 2, 548, 34}, kTileSheetTag, 96, 64));
        const int countWidth = kCharW * static_cast<int>(std::to_string(c.coins).size());
        EXPECT_TRUE(RegionIs(f, {560, 0, 560 + countWidth, kLineH}, kRed));
        EXPECT_TRUE(RegionIs(f, {560 + countWidth, 0, 640, kLineH}, kSkyColour));
        EXPECT_TRUE(RegionIs(f, {548, 0, 560, kLineH}, kSkyColour));
        // Lives icon at (0, 2) under the lives text " x N" at (12, 0).
        EXPECT_TRUE(RegionShows(f, {0, 2, 12, kLineH}, kTileSheetTag, 0, 64));
        const int livesWidth = kCharW * static_cast<int>((" x " + std::to_string(c.lives)).size());
        EXPECT_TRUE(RegionIs(f, {12, 0, 12 + livesWidth, kLineH}, kRed));
        // Hearts: filled up to Health, empty up to MaxHealth, nothing beyond.
        for (int j = 1; j <= 6; ++j) {
            const Rect32 slot{32 * j + 108, 2, 32 * j + 140, 34};
            if (j > c.maxHealth) {
                EXPECT_TRUE(RegionIs(f, slot, kSkyColour)) << "slot " << j;
            } else {
                EXPECT_TRUE(RegionShows(f, slot, kTileSheetTag, j <= c.health ? 128 : 96, 160))
                    << "slot " << j;
            }
        }
        // The frame rate at (0, height of "A").
        EXPECT_TRUE(RegionIs(f, {0, kLineH, 2 * kCharW, 2 * kLineH}, kRed));
        EXPECT_TRUE(RegionIs(f, {2 * kCharW, 34, 140, 2 * kLineH}, kSkyColour));
    }
}

TEST_F(DrawnFrame, PlayerPictureFollowsFacingAndProtection) {
    struct Case {
        int facingLeft, blink, sx, sy;
    };
    const Case cases[] = {{0, 0, 0, 64}, {-1, 0, 112, 64}, {0, 7, 0, 192}, {-1, 50, 18, 192}};
    for (const Case& c : cases) {
        g.world.FacingLeft = c.facingLeft;
        g.world.Blink = c.blink;
        g.world.PlayerX = 96;
        g.world.PlayerY = 200;
        const Surface& f = Frame();
        EXPECT_TRUE(RegionShows(f, {96, 200, 114, 232}, kTileSheetTag, c.sx, c.sy))
            << c.facingLeft << " " << c.blink;
        EXPECT_TRUE(RegionIs(f, {114, 200, 140, 232}, kSkyColour));
    }
}

TEST_F(DrawnFrame, ActorsArePickedByKindAndStateAndLayeredBySlot) {
    struct Case {
        ActorKind kind;
        int state;
        int sx, sy, width; // sx < 0: nothing drawn
    };
    const Case cases[] = {
        {ActorKind::Duck, 0, 64, 64, 32},
        {ActorKind::Duck, 1, 32, 64, 32},
        {ActorKind::Duck, 2, -1, 0, 0},
        {ActorKind::Shell, 2, 130, 64, 30},
        {ActorKind::WalkingMushroom, 1, 32, 96, 32},
        {ActorKind::MetalDuck, 0, 0, 128, 32},
        {ActorKind::MetalDuck, 1, 96, 96, 32},
        {ActorKind::MetalDuck, 3, -1, 0, 0},
        {ActorKind::MetalShell, 0, 64, 128, 32},
        {ActorKind::GrowMushroom, 1, 32, 160, 32},
        {ActorKind::PoisonMushroom, 0, 64, 224, 32},
        {ActorKind::LavaJumper, 0, -1, 0, 0},
        {ActorKind::LavaJumper, 1, 64, 256, 32},
        {ActorKind::LavaJumper, 2, 128, 256, 32},
        {ActorKind::LifeMushroom, 0, 32, 288, 32},
        {ActorKind::HeartMushroom, 1, 64, 288, 32},
        {static_cast<ActorKind>(ActorKinds().size()), 0, -1, 0, 0}, // no kind
    };
    // A camera the follow rules leave alone with the player in column 9.
    g.world.PlayerX = 9 * 32;
    g.world.CamX = -64;
    g.world.CamY = -32;
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " state " +
                     std::to_string(c.state));
        g.world.Actors = {};
        Spawn(7, c.kind, c.state, 264, 232); // screen (200, 200)
        const Surface& f = Frame();
        if (c.sx < 0) {
            EXPECT_TRUE(RegionIs(f, {190, 190, 250, 250}, kSkyColour));
        } else {
            EXPECT_TRUE(RegionShows(f, {200, 200, 200 + c.width, 232}, kTileSheetTag, c.sx, c.sy));
            EXPECT_TRUE(RegionIs(f, {200 + c.width, 200, 240, 232}, kSkyColour));
        }
    }
    // A higher slot covers a lower one; a free slot draws nothing; actors cover the status line.
    g.world.Actors = {};
    Spawn(3, ActorKind::Duck, 0, 264, 232);
    Spawn(2, ActorKind::WalkingMushroom, 0, 280, 232);
    Spawn(5, ActorKind::MetalShell, 0, 400, 232);
    g.world.Actors[5].Alive = kFalse;
    Spawn(900, ActorKind::LifeMushroom, 0, 64 + 140, 32 + 2);
    const Surface& f = Frame();
    EXPECT_TRUE(RegionShows(f, {200, 200, 232, 232}, kTileSheetTag, 64, 64));
    EXPECT_TRUE(RegionShows(f, {232, 200, 248, 232}, kTileSheetTag, 32 + 16, 96));
    EXPECT_TRUE(RegionIs(f, {330, 200, 380, 232}, kSkyColour));
    EXPECT_TRUE(RegionShows(f, {140, 2, 172, 34}, kTileSheetTag, 32, 288));
}

TEST_F(DrawnFrame, DrawFrameFillsTheSkyFollowsAndFlipsOnce) {
    SetGrid(std::vector<std::string>(30, std::string(100, 'A')));
    g.world.PlayerX = 40 * 32;
    g.world.PlayerY = 15 * 32;
    const std::int64_t before = g.flips;
    const Surface& f = Frame();
    EXPECT_EQ(g.flips, before + 1);
    EXPECT_EQ(platform.presented, before + 1);
    EXPECT_EQ(g.world.CamX, 320 - 40 * 32);
    EXPECT_EQ(g.world.CamY, 240 - 15 * 32);
    EXPECT_TRUE(RegionShows(f, {320, 240, 338, 272}, kTileSheetTag, 0, 64));
    EXPECT_TRUE(RegionIs(f, {0, 300, 640, 480}, kSkyColour));
}

struct CameraCase {
    const char* name;
    int lastCol, lastRow, playerX, playerY, camX, camY;
    int wantX, wantY;
};

TEST(FollowCamera, RulesInOrder) {
    const CameraCase cases[] = {
        {"narrow level never scrolls", 19, 14, 17 * 32, 0, 0, 0, 0, 0},
        {"past the middle, room to the right", 100, 14, 352, 0, 0, 0, -32, 0},
        {"exactly at the middle stays", 100, 14, 320, 0, 0, 0, 0, 0},
        {"column W - 10 still follows", 100, 14, 90 * 32, 0, -2000, 0, 320 - 90 * 32, 0},
        {"column W - 9 stands still", 100, 14, 91 * 32, 0, -2560, 0, -2560, 0},
        {"start far right leaves the camera", 100, 14, 95 * 32, 0, 0, 0, 0, 0},
        {"left of middle, column 10 follows back", 100, 14, 320, 0, -64, 0, 0, 0},
        {"left of middle, column 9 stands still", 100, 14, 9 * 32, 0, -64, 0, -64, 0},
        {"short level never scrolls down", 19, 16, 0, 16 * 32, 0, 0, 0, 0},
        {"below the middle, room below", 19, 40, 0, 256, 0, 0, 0, -16},
        {"row H - 10 still follows", 19, 40, 0, 30 * 32, 0, -500, 0, 240 - 30 * 32},
        {"row H - 9 stands still", 19, 40, 0, 31 * 32, 0, -500, 0, -500},
        {"above the middle, row 8 follows back", 19, 40, 0, 8 * 32, 0, -100, 0, -16},
        {"above the middle, row 7 stands still", 19, 40, 0, 7 * 32, 0, -100, 0, -100},
        {"both axes", 100, 40, 50 * 32, 20 * 32, 0, 0, 320 - 1600, 240 - 640},
    };
    for (const CameraCase& c : cases) {
        World w;
        w.Cells = Grid(c.lastCol, c.lastRow);
        w.PlayerX = c.playerX;
        w.PlayerY = c.playerY;
        w.CamX = c.camX;
        w.CamY = c.camY;
        FollowCamera(w);
        EXPECT_EQ(w.CamX, c.wantX) << c.name;
        EXPECT_EQ(w.CamY, c.wantY) << c.name;
    }
}

TEST_F(DrawnFrame, ATallLevelShowsWhatTheFullTilePassShows) {
    // Every cell of a 1024-row grid has a picture. The frame must show the cells as DrawTile
    // over every row and all 21 columns shows them, with the camera at the top, in the middle
    // and at the bottom of the grid and rows cut by the view's edges.
    constexpr int kLastCol = 23;
    constexpr int kLastRow = 1023;
    const char codes[] = "BCDEIQZ";
    Grid tall(kLastCol, kLastRow);
    for (int r = 0; r <= kLastRow; ++r) {
        for (int c = 0; c <= kLastCol; ++c) {
            tall.SetCell(c, r, static_cast<std::uint8_t>(codes[(c + 3 * r) % (sizeof codes - 1)]));
        }
    }
    World& w = g.world;
    w.Cells = tall;
    w.MaxHealth = 0;
    w.AnimFrame = 3;
    // Off the screen at the right, past the columns the camera follows.
    w.PlayerX = 700;
    // The status line and the frame rate stay left of x = 60 and right of x = 520.
    const Rect32 compared{60, 0, 520, kViewHeight};
    for (const int camY : {0, -13, -19200, -19231, -(32 * (kLastRow + 1) - 480), -32 * 1009 + 5}) {
        SCOPED_TRACE(camY);
        w.CamX = -40;
        w.CamY = camY;
        w.PlayerY = 240 - camY;
        const Surface shown = Frame();
        Display& d = g.screen.display;
        d.Fill(d.ScreenRect, d.SkyColour);
        for (int row = 0; row <= kLastRow; ++row) {
            for (int col = 1; col <= 21; ++col) {
                DrawTile(g, col, row);
            }
        }
        int differing = 0;
        for (int y = compared.Top; y < compared.Bottom; ++y) {
            for (int x = compared.Left; x < compared.Right; ++x) {
                differing += shown.At(x, y) != Buffer().At(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(w.CamY, camY);
    }
}

TEST_F(DrawnFrame, CellBeyondSixteenBitPixelsIsFailureSix) {
    // Every row is visited in every frame: row 1024 fails at once.
    g.world.Cells = Grid(3, 1024);
    try {
        DrawFrame(g);
        FAIL() << "no failure";
    } catch (const RuntimeFailure& f) {
        EXPECT_EQ(f.Number(), 6);
    }
    // Column 1024 fails only once the camera brings it into the tile pass.
    g.world.Cells = Grid(1030, 0);
    g.world.CamX = 0;
    g.world.PlayerX = 0;
    g.world.PlayerY = 0;
    EXPECT_NO_THROW(DrawFrame(g));
    // The camera follows to column 1015: the pass then covers columns 1005 to 1025.
    g.world.PlayerX = 1015 * 32;
    EXPECT_THROW(DrawFrame(g), RuntimeFailure);
}

} // namespace
} // namespace plimbo::test
