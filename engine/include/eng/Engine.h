#pragma once
// Everything of the engine in one include.
#include "eng/Actions.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Keypad.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/NotificationCenter.h"
#include "eng/Ref.h"
#include "eng/Scene.h"
#include "eng/SceneDump.h"
#include "eng/Scheduler.h"
#include "eng/Touch.h"
#include "eng/Types.h"

// The resource half of the engine.
#if __has_include("eng/Animation.h")
#include "eng/Animation.h"
#endif
#if __has_include("eng/Audio.h")
#include "eng/Audio.h"
#endif
#if __has_include("eng/DrawRecorder.h")
#include "eng/DrawRecorder.h"
#endif
#if __has_include("eng/FileUtils.h")
#include "eng/FileUtils.h"
#endif
#if __has_include("eng/Image.h")
#include "eng/Image.h"
#endif
#if __has_include("eng/JavaCall.h")
#include "eng/JavaCall.h"
#endif
#if __has_include("eng/Label.h")
#include "eng/Label.h"
#endif
#if __has_include("eng/ProgressTimer.h")
#include "eng/ProgressTimer.h"
#endif
#if __has_include("eng/RenderTexture.h")
#include "eng/RenderTexture.h"
#endif
#if __has_include("eng/Scale9Sprite.h")
#include "eng/Scale9Sprite.h"
#endif
#if __has_include("eng/ScrollView.h")
#include "eng/ScrollView.h"
#endif
#if __has_include("eng/Sprite.h")
#include "eng/Sprite.h"
#endif
#if __has_include("eng/SpriteFrame.h")
#include "eng/SpriteFrame.h"
#endif
#if __has_include("eng/TableView.h")
#include "eng/TableView.h"
#endif
#if __has_include("eng/TextField.h")
#include "eng/TextField.h"
#endif
#if __has_include("eng/TextMetrics.h")
#include "eng/TextMetrics.h"
#endif
#if __has_include("eng/Texture.h")
#include "eng/Texture.h"
#endif
#if __has_include("eng/UserDefault.h")
#include "eng/UserDefault.h"
#endif
