// The engine's process-wide registries, one per object family. Bucket counts
// size each table for its family's usual population; tables never rehash.
// Sprites and texts are looked up by every per-object command each frame,
// and scenes hold them by the ten thousand: their chains stay short there.
#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"

IdRegistry<PathCaseEntry> EngineCommands::pathCaseTable{256};
IdRegistry<cImageTexture> EngineCommands::imageRegistry{512};
IdRegistry<cSprite2D> EngineCommands::spriteRegistry{16384};
IdRegistry<b2Joint> EngineCommands::jointRegistry{128};
IdRegistry<PhysicsForce2D> EngineCommands::forceRegistry{32};
IdRegistry<cTextBlock> EngineCommands::textRegistry{4096};
IdRegistry<cFontFace> EngineCommands::fontRegistry{16};
IdRegistry<cParticleEmitter2D> EngineCommands::particles2DRegistry{64};
IdRegistry<cSkeletonRig2D> EngineCommands::skeleton2DRegistry{128};
IdRegistry<Tween> EngineCommands::tweenRegistry{1024};
IdRegistry<TweenChain> EngineCommands::tweenChainRegistry{512};
IdRegistry<cEditBoxWidget> EngineCommands::editBoxRegistry{64};
IdRegistry<ZNTMusicOGG> EngineCommands::musicOGGRegistry{32};
IdRegistry<cFile> EngineCommands::fileRegistry{128};
IdRegistry<cRawFolderListing> EngineCommands::rawFolderRegistry{128};
IdRegistry<cZipFile> EngineCommands::zipRegistry{16};
IdRegistry<cMemoryBlock> EngineCommands::memblockRegistry{64};
IdRegistry<cShaderProgram> EngineCommands::shaderRegistry{128};
IdRegistry<cCamera> EngineCommands::cameraRegistry{32};
IdRegistry<cPointLight3D> EngineCommands::pointLightRegistry{32};
IdRegistry<cObject3D> EngineCommands::objectRegistry{1024};
IdRegistry<cParticleEmitter3D> EngineCommands::particles3DRegistry{64};
IdRegistry<cNetwork> EngineCommands::networkRegistry{16};
IdRegistry<cNetMessage> EngineCommands::networkMessageRegistry{32};
IdRegistry<ZNTSocket> EngineCommands::socketRegistry{64};
IdRegistry<cNetworkListener> EngineCommands::socketListenerRegistry{64};
IdRegistry<BroadcastListener> EngineCommands::broadcastListenerRegistry{16};
IdRegistry<cHTTPConnection> EngineCommands::httpRegistry{32};
