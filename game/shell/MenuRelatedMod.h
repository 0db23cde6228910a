#pragma once
// The factories every page builder uses, the menu's shared folders, the background routine of
// the screens opened inside the menu, and the default player.
#include <cstdint>

#include <QRect>
#include <functional>
#include <memory>
#include <string>

#include "engine3d/Mesh.h"
#include "engine3d/Solid3d.h"
#include "game/shell/Menu3D.h"
#include "game/shell/ScreenHost.h"
#include "media/TonekSound.h"
#include "platform/draw/Picture.h"
#include "records/PlayerInfo.h"

namespace kelvo::shell::MenuRelatedMod {

// The program folder followed by "\mesh\", "\csf\", "\textures\menu\", "\uif\", "\upg.umf" and
// "\sounds\menu\"; set by setPaths at every menu load.
inline std::string meshPath, csfPath, menuTexturePath, uifPath, upgradeMapFile, menuSoundPath;
// The menu's safe mode (the program's own blitter for the pictures it loads), from the display
// settings when the menu window loads; a match keeps its own.
inline bool safeMode = true;
void setPaths();

// An item of a page: the mesh, a sprite of the picture file (one picture for frames -1, -1,
// else frameCount numbered files from firstFrame) at (x, y, z), and its three behaviours.
// Error 1 when the sprite cannot be made, error 2 when the item cannot.
SubMenuRef createSubMenu(IActionRef hoverAction, IActionRef clickAction, std::shared_ptr<IEventAction> eventAction,
                         std::shared_ptr<engine::Mesh> mesh, const std::string& fileName, int32_t firstFrame,
                         int32_t frameCount, float x, float y, float z);
// A looping sprite of one picture, for a page's further objects.
std::shared_ptr<media::Sprite3D> createStillSprite(const std::string& fileName, float x, float y, float z);
// The solid lit in (r, g, b) / 255, in a mesh of its own.
std::shared_ptr<engine::Mesh> createColoredMesh(const engine::Solid3dRef& solid, int32_t r, int32_t g, int32_t b);
// An opened sound; error 4 when the file cannot be opened.
std::shared_ptr<media::TonekSound> createSoundBuffer(const std::string& fileName);

// Gives a screen its background: the part of the menu picture under it (its surface placed at
// left, top of the menu picture), framed in `colour`.
void drawOpenedForm(platform::Picture& formSurface, int32_t left, int32_t top, const platform::Picture& renderPicture,
                    uint32_t colour);
// The same for a menu picture shown scaled: `under` is the block of the menu picture that the
// screen covers, in the picture's pixels; it is stretched over the whole surface.
void drawOpenedForm(platform::Picture& formSurface, QRect under, const platform::Picture& renderPicture,
                    uint32_t colour);

// A human player with the key map keyMapIndex (0-based) of "pkm", 150 money, team 1, blue, no
// cycle. Error 1 without key maps, error 2 when the file has no such key map.
records::PlayerRef createDefaultPlayer(const std::string& name, int32_t keyMapIndex);

// The surroundings a match may be played in, in the menu's order.
std::shared_ptr<EnvironmentList> createEnvironmentList();

// The screens opened from the pages are made above the framework: the program registers the
// maker, the pages ask it by window name ("frmPlayerOptions", ...). Without a maker, or for a
// name it does not know, the item opens nothing.
using ScreenFactory = std::function<std::shared_ptr<MenuScreen>(const std::string& formName)>;
void setScreenFactory(ScreenFactory factory);
std::shared_ptr<MenuScreen> makeScreen(const std::string& formName);

}  // namespace kelvo::shell::MenuRelatedMod
