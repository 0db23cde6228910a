/*
 * Helpers the page builders call to make items, sprites, coloured meshes, sounds, the default
 * player and the list of surroundings, plus the folders they read from. Loading failures become
 * the numbered errors raised here, except in createStillSprite, where a load error reaches the
 * caller as thrown. The screen maker lives in one function-local value that setScreenFactory
 * replaces and makeScreen calls.
 */
#include "game/shell/MenuRelatedMod.h"

#include "engine3d/Scenery.h"
#include "media/CImage.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "records/DataFiles.h"

namespace kelvo::shell::MenuRelatedMod {

namespace {
ScreenFactory& factory() {
    // A function-local value is built on first use, so a maker can be registered at any point of
    // start-up, and one maker serves the whole program.
    static ScreenFactory f;
    return f;
}
}  // namespace

void setPaths() {
    const std::string folder = platform::programFolder().string();
    // Separators are backslashes, and each folder path ends with one so that file names can be
    // appended directly.
    meshPath = folder + "\\mesh\\";
    csfPath = folder + "\\csf\\";
    menuTexturePath = folder + "\\textures\\menu\\";
    uifPath = folder + "\\uif\\";
    upgradeMapFile = folder + "\\upg.umf";
    menuSoundPath = folder + "\\sounds\\menu\\";
}

SubMenuRef createSubMenu(IActionRef hoverAction, IActionRef clickAction, std::shared_ptr<IEventAction> eventAction,
                         std::shared_ptr<engine::Mesh> mesh, const std::string& fileName, int32_t firstFrame,
                         int32_t frameCount, float x, float y, float z) {
    auto item = std::make_shared<SubMenu>();
    auto sprite = std::make_shared<media::Sprite3D>();
    auto animation = std::make_shared<media::AnimationCImage>();
    // A picture that cannot be loaded leaves the sprite without frames: the item's own error.
    bool loaded = true;
    try {
        // Only the pair -1, -1 selects a single picture file; any other pair, including one with a
        // single -1, loads numbered frames.
        if (firstFrame == -1 && frameCount == -1) {
            auto image = std::make_shared<media::CImage>();
            image->LoadSprite(fileName, 32, safeMode);
            animation->addCImage(image);
        } else {
            animation->LoadSprite(fileName, firstFrame, frameCount, true, 32, safeMode);
        }
    } catch (const Error&) {
        loaded = false;
    }
    if (!loaded || !sprite->initialize(animation, x, y, z, false))
        raise(1, {},
              "Error creating Submenu.  Sprite3D initialization error in frmMainMenu.createSubMenu(...) with filename: " +
                  platform::displayPath(fileName) + " ->Bounds: " + std::to_string(firstFrame) + "," + std::to_string(frameCount));
    if (!item->initialize(std::move(mesh), sprite, std::move(hoverAction), std::move(clickAction), std::move(eventAction)))
        raise(2, {}, "Error creating Submenu.  Submenu initialization failed");
    return item;
}

std::shared_ptr<media::Sprite3D> createStillSprite(const std::string& fileName, float x, float y, float z) {
    auto image = std::make_shared<media::CImage>();
    image->LoadSprite(fileName, 32, safeMode);
    auto animation = std::make_shared<media::AnimationCImage>();
    animation->addCImage(image);
    auto sprite = std::make_shared<media::Sprite3D>();
    sprite->initialize(animation, x, y, z, false);
    return sprite;
}

std::shared_ptr<engine::Mesh> createColoredMesh(const engine::Solid3dRef& solid, int32_t r, int32_t g, int32_t b) {
    // The solid is the caller's own and is changed in place: r, g, b = 255, 128, 0 set ambient and
    // diffuse to 1, about 0.502 and 0.
    const float kr = float(r) / 255.0f, kg = float(g) / 255.0f, kb = float(b) / 255.0f;
    solid->SetAmbientCoefficients(kr, kg, kb);
    solid->SetDiffuseCoefficients(kr, kg, kb);
    solid->SetSpecularCoefficients(0.5f, 50);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->addSolid(solid);
    return mesh;
}

std::shared_ptr<media::TonekSound> createSoundBuffer(const std::string& fileName) {
    auto sound = std::make_shared<media::TonekSound>();
    if (!sound->OpenFile(fileName)) raise(4, {}, "Cannot create sound buffer from filename: " + platform::displayPath(fileName));
    return sound;
}

void drawOpenedForm(platform::Picture& formSurface, int32_t left, int32_t top, const platform::Picture& renderPicture,
                    uint32_t colour) {
    // The block under the screen has the surface's own size, so the second overload takes its
    // plain-copy path.
    drawOpenedForm(formSurface, QRect(left, top, formSurface.width(), formSurface.height()), renderPicture, colour);
}

void drawOpenedForm(platform::Picture& formSurface, QRect under, const platform::Picture& renderPicture,
                    uint32_t colour) {
    platform::SavedAttributes saved(formSurface);
    // Equal sizes copy pixel for pixel from the block's corner; otherwise the block is stretched
    // over the surface.
    if (under.size() == QSize(formSurface.width(), formSurface.height()))
        formSurface.bitBlt(0, 0, formSurface.width(), formSurface.height(), renderPicture, under.x(), under.y());
    else
        formSurface.stretchBlt(0, 0, formSurface.width(), formSurface.height(), renderPicture, under.x(), under.y(),
                               under.width(), under.height());
    formSurface.setFillStyle(1);  // transparent: the frame leaves the background inside visible
    formSurface.setDrawStyle(0);
    formSurface.setDrawWidth(1);
    formSurface.setForeColor(colour);
    formSurface.rectangle(0, 0, formSurface.width(), formSurface.height());
}

records::PlayerRef createDefaultPlayer(const std::string& name, int32_t keyMapIndex) {
    std::string file = platform::programFolder().string() + "\\pkm";
    auto maps = records::KeyMapsIO::openPlayerKeyMaps(file);
    if (!maps || maps->count() == 0) raise(1, {}, "Cannot create default player because no keymaps exist");
    // keyMapIndex is 0-based and the collection 1-based: with three maps, indexes 0 to 2 are
    // accepted and index 0 reads item 1.
    if (maps->count() <= keyMapIndex || keyMapIndex < 0)
        raise(2, {},
              "Cannot create default player because there exist no valid key mappings for the player to be created");
    const auto& keys = maps->item(keyMapIndex + 1);
    auto p = std::make_shared<records::CPlayerInfo>();
    p->setName(name);
    p->setHuman(true);
    p->setColor(0xFF0000);
    p->setQB_Color(0);
    p->setScore(150);
    p->setTeamNumber(1);
    p->setLeftKey(keys->leftKey());
    p->setRightKey(keys->rightKey());
    p->setUpKey(keys->upKey());
    p->setDownKey(keys->downKey());
    p->setNitroKey(keys->nitroKey());
    p->setMeshIndex(-1);
    return p;
}

void setScreenFactory(ScreenFactory f) { factory() = std::move(f); }

// Without a registered maker this gives a null screen rather than calling an empty function.
std::shared_ptr<MenuScreen> makeScreen(const std::string& formName) { return factory() ? factory()(formName) : nullptr; }

std::shared_ptr<EnvironmentList> createEnvironmentList() {
    auto list = std::make_shared<EnvironmentList>();
    auto add = [&list](std::shared_ptr<engine::IStaticEnvironment> e, const char* caption) {
        auto entry = std::make_shared<records::EnvironmentStr>();
        entry->initialize(std::move(e), caption);
        list->add(entry);
    };
    // The plain base interface stands for playing without surroundings and takes the first
    // position.
    add(std::make_shared<engine::IStaticEnvironment>(), "No Environment - Max Performance");
    add(std::make_shared<engine::StaticEnvironmentDes>(), "Desert");
    add(std::make_shared<engine::StaticEnvironmentEncloser>(), "Encloser");
    add(std::make_shared<engine::StaticEnvironmentFlat>(), "Flat");
    add(std::make_shared<engine::StaticEnvironmentFrozen>(), "Frozen");
    add(std::make_shared<engine::StaticEnvironmentVolcano>(), "Volcano");
    return list;
}

}  // namespace kelvo::shell::MenuRelatedMod
