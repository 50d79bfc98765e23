/*
 * Describes the photo components to the engine's reflection and registers them, so that a scene
 * can fill their fields and bind their methods. A new field or method that scenes should reach has
 * to be listed here as well as declared in its header.
 */
#include "game/photo/photo_types.h"

#include "engine/reflect/reflect.h"
#include "engine/ui/button.h"
#include "game/photo/album_link.h"
#include "game/photo/photo_album.h"
#include "game/photo/photo_camera.h"

namespace salon {

// PhotoCamera marks no field as required, and its code checks each pointer before use. PhotoAlbum
// cannot do without big, bigImage, grownUp and slots, and each slot must have a Button too.
ENG_REFLECT(PhotoCamera, ENG_FIELD(button), ENG_FIELD(fullSprite), ENG_FIELD(flash),
            ENG_FIELD(shutter), ENG_FIELD(landing), ENG_FIELD(card), ENG_FIELD(albumButton),
            ENG_FIELD(figure), ENG_FIELD(frame), ENG_FIELD(font), ENG_FIELD(viewCentre),
            ENG_FIELD(viewHeight), ENG_OP(TakePhoto))
ENG_REFLECT(AlbumLink, ENG_FIELD(albumScene), ENG_FIELD(returnTo), ENG_FIELD(button),
            ENG_FIELD(showWith), ENG_OP(Open))
ENG_REFLECT(PhotoAlbum, ENG_FIELD(slots, eng::required(), eng::needs<eng::Button>()),
            ENG_FIELD(waiting), ENG_FIELD(empty), ENG_FIELD(previous), ENG_FIELD(next),
            ENG_FIELD(big, eng::required()), ENG_FIELD(bigImage, eng::required()),
            ENG_FIELD(grownUp, eng::required()), ENG_FIELD(saved), ENG_FIELD(gate),
            ENG_FIELD(homeScene), ENG_OP(ShowPhoto), ENG_OP(CloseBig), ENG_OP(NextPage),
            ENG_OP(PreviousPage), ENG_OP(GrownUpPassed), ENG_OP(CloseGrownUp), ENG_OP(DeleteShown),
            ENG_OP(SaveCopyOfShown), ENG_OP(Leave))

void registerPhotoTypes() {
  eng::registerType<PhotoCamera>();
  eng::registerType<AlbumLink>();
  eng::registerType<PhotoAlbum>();
}

}  // namespace salon
