// GUI animations on the time pulse: key frames and their progressions, affectors by application method, every
// interpolator, instances in each replay mode with speed, skipping and clamping, their events and auto
// subscriptions, the manager's registries, instances destroyed while stepping or with their window, and
// animation files.
#include "support/GuiFixture.h"

#include "weft/Animation.h"
#include "weft/AnimationInstance.h"
#include "weft/AnimationManager.h"
#include "weft/Exceptions.h"
#include "weft/GlobalEventSet.h"
#include "weft/Interpolator.h"
#include "weft/WidgetLookFeel.h"
#include "weft/Window.h"
#include "weft/WindowManager.h"

#include <cmath>

using namespace Weft;
using WeftTest::GuiTest;

namespace
{

class AnimationTest : public GuiTest
{
protected:
    AnimationTest()
    {
        d_window = WindowManager::getSingleton().createWindow("DefaultWindow", "Target");
        sheet().addChildWindow(d_window);
    }
    AnimationManager& manager() { return AnimationManager::getSingleton(); }
    Window& target() { return *d_window; }
    // A running instance of a definition of that duration and mode on the target, its position at start.
    AnimationInstance& running(float duration, Animation::ReplayMode mode, float position = 0.0f)
    {
        Animation* animation = manager().createAnimation();
        animation->setDuration(duration);
        animation->setReplayMode(mode);
        AnimationInstance* instance = manager().instantiateAnimation(animation);
        instance->setTargetWindow(d_window);
        instance->start(false);
        instance->setPosition(position);
        return *instance;
    }
    // Records the instance events of the target under their names.
    void recordInstanceEvents()
    {
        for (const String& event :
             {AnimationInstance::EventAnimationStarted(), AnimationInstance::EventAnimationStopped(),
              AnimationInstance::EventAnimationPaused(), AnimationInstance::EventAnimationUnpaused(),
              AnimationInstance::EventAnimationEnded(), AnimationInstance::EventAnimationLooped()})
            target().subscribeEvent(event,
                                    [this, event](const EventArgs&)
                                    {
                                        fired.push_back(event);
                                        return true;
                                    });
    }

    Window* d_window;
};

} // namespace

TEST_F(AnimationTest, KeyFramesShapeTheBlendOnTheWayToThem)
{
    Animation* animation = manager().createAnimation("Fade");
    animation->setDuration(1);
    Affector* affector = animation->createAffector("Alpha", "float");
    affector->createKeyFrame(0, "0");
    KeyFrame* end = affector->createKeyFrame(1, "1");
    AnimationInstance* instance = manager().instantiateAnimation(animation);
    instance->setTarget(d_window);
    struct Case
    {
        KeyFrame::Progression progression;
        float alpha;
    };
    for (const Case& c : {Case{KeyFrame::P_Linear, 0.25f}, Case{KeyFrame::P_QuadraticAccelerating, 0.0625f},
                          Case{KeyFrame::P_QuadraticDecelerating, 0.5f}, Case{KeyFrame::P_Discrete, 0.0f}})
    {
        end->setProgression(c.progression);
        instance->setPosition(0.25f);
        instance->applyAffectors();
        EXPECT_FLOAT_EQ(target().getAlpha(), c.alpha) << c.progression;
    }
    end->setProgression(KeyFrame::P_Linear);
    instance->setPosition(1);
    instance->applyAffectors();
    EXPECT_EQ(target().getAlpha(), 1.0f) << "on a key frame its own value";

    // One key frame holds its value everywhere; creating a second at a taken position is refused.
    Affector* single = animation->createAffector("Text", "String");
    single->createKeyFrame(0.5f, "only");
    EXPECT_THROW(single->createKeyFrame(0.5f), InvalidRequestException);
    EXPECT_EQ(single->getNumKeyFrames(), 1u);
    for (float position : {0.0f, 0.5f, 1.0f})
    {
        instance->setPosition(position);
        instance->applyAffectors();
        EXPECT_EQ(target().getText(), "only");
    }
}

TEST_F(AnimationTest, KeyFramesBelongToOneAffectorAndOnePositionEach)
{
    Animation* animation = manager().createAnimation("A");
    Affector* one = animation->createAffector();
    Affector* other = animation->createAffector();
    KeyFrame* first = one->createKeyFrame(0);
    KeyFrame* second = one->createKeyFrame(1);
    KeyFrame* foreign = other->createKeyFrame(1);
    EXPECT_EQ(one->getKeyFrameAtIdx(0), first);
    EXPECT_THROW(one->getKeyFrameAtIdx(2), InvalidRequestException);
    EXPECT_THROW(one->destroyKeyFrame(foreign), InvalidRequestException) << "another affector's key frame";
    EXPECT_EQ(one->getKeyFrameAtPosition(1), second);
    EXPECT_THROW(first->moveToPosition(1), InvalidRequestException) << "a taken position";
    EXPECT_EQ(first->getPosition(), 0.0f);
    first->moveToPosition(0.5f);
    EXPECT_EQ(one->getKeyFrameAtPosition(0.5f), first);
    EXPECT_THROW(one->getKeyFrameAtPosition(0), InvalidRequestException);
    one->destroyKeyFrame(first);
    EXPECT_EQ(one->getNumKeyFrames(), 1u);
    EXPECT_THROW(animation->destroyAffector(nullptr), InvalidRequestException);
    EXPECT_THROW(animation->getAffectorAtIdx(2), InvalidRequestException);
    animation->destroyAffector(other);
    EXPECT_EQ(animation->getNumAffectors(), 1u);
}

TEST_F(AnimationTest, RelativeAffectorsCombineWithTheValueSavedAtTheStart)
{
    target().setXPosition(UDim(0, 100));
    Animation* animation = manager().createAnimation("Slide");
    animation->setDuration(1);
    Affector* slide = animation->createAffector("UnifiedXPosition", "UDim");
    slide->setApplicationMethod(Affector::AM_Relative);
    slide->createKeyFrame(0, "{0,0}");
    slide->createKeyFrame(1, "{0,50}");
    Affector* grow = animation->createAffector("Alpha", "float");
    grow->setApplicationMethod(Affector::AM_RelativeMultiply);
    grow->createKeyFrame(0, "1");
    grow->createKeyFrame(1, "0.5");
    Affector* back = animation->createAffector("Tooltip", "String");
    back->createKeyFrame(0, "", KeyFrame::P_Linear, "Text");
    target().setText("before");
    target().setAlpha(0.8f);
    AnimationInstance* instance = manager().instantiateAnimation(animation);
    instance->setTargetWindow(d_window);
    instance->start(false);
    target().setText("changed");
    system().injectTimePulse(0.5f);
    EXPECT_EQ(target().getXPosition(), UDim(0, 125));
    EXPECT_FLOAT_EQ(target().getAlpha(), 0.8f * 0.75f);
    EXPECT_EQ(target().getTooltipText(), "before") << "the source property's value at the start";
    system().injectTimePulse(0.25f);
    EXPECT_EQ(target().getXPosition(), UDim(0, 137.5f)) << "the base saved at the start, not the last value";

    // Without a target property or interpolator: a warning each step and nothing set.
    Affector* idle = animation->createAffector();
    idle->createKeyFrame(0, "x");
    system().injectTimePulse(0.1f);
    EXPECT_TRUE(log().contains("Affector can't be applied when no target property is set!"));
    idle->setTargetProperty("Text");
    system().injectTimePulse(0.1f);
    EXPECT_TRUE(log().contains("Affector can't be applied when no interpolator is set!"));
    EXPECT_THROW(idle->setInterpolator("Colour"), UnknownObjectException);
}

TEST_F(AnimationTest, InstancesStepByTheirReplayModeSpeedSkipAndClamp)
{
    recordInstanceEvents();
    struct Case
    {
        const char* what;
        float duration;
        Animation::ReplayMode mode;
        float start;
        std::function<void(AnimationInstance&)> setup;
        std::vector<float> steps;
        float position;
        bool running;
        std::vector<String> events;
    };
    const String looped = AnimationInstance::EventAnimationLooped();
    const Case cases[] = {
        {"speed", 1, Animation::RM_Loop, 0.25f, [](AnimationInstance& i) { i.setSpeed(2); }, {0.25f}, 0.75f, true, {}},
        {"skip threshold",
         1,
         Animation::RM_Loop,
         0,
         [](AnimationInstance& i) { i.setStepSkipThreshold(0.5f); },
         {0.6f, 0.4f},
         0.4f,
         true,
         {}},
        {"clamp",
         1,
         Animation::RM_Loop,
         0,
         [](AnimationInstance& i) { i.setStepClampLimit(0.1f); },
         {0.4f},
         0.1f,
         true,
         {}},
        {"skip next step",
         1,
         Animation::RM_Once,
         0,
         [](AnimationInstance& i) { i.setSkipNextStep(true); },
         {0.5f, 0.25f},
         0.25f,
         true,
         {}},
        {"once ends",
         1,
         Animation::RM_Once,
         0.8f,
         nullptr,
         {0.5f},
         1,
         false,
         {AnimationInstance::EventAnimationStopped(), AnimationInstance::EventAnimationEnded()}},
        {"loop wraps", 1, Animation::RM_Loop, 0.8f, nullptr, {2.5f}, 0.3f, true, {looped, looped, looped}},
        {"bounce back", 1, Animation::RM_Bounce, 0.8f, nullptr, {0.5f, 0.5f, 0.5f}, 0.3f, true, {looped, looped}},
        {"bounce to the end", 1, Animation::RM_Bounce, 0.5f, nullptr, {0.5f, 0.25f}, 0.75f, true, {looped}},
        {"duration 0 never loops", 0, Animation::RM_Loop, 0, nullptr, {1.0f}, 0, true, {}},
        {"duration 0 never bounces", 0, Animation::RM_Bounce, 0, nullptr, {1.0f}, 0, true, {}},
        {"a tiny duration ends the step", 1e-30f, Animation::RM_Loop, 0, nullptr, {1.0f}, -1, true, {}},
        {"paused",
         1,
         Animation::RM_Loop,
         0.5f,
         [](AnimationInstance& i) { i.pause(); },
         {0.25f},
         0.5f,
         false,
         {AnimationInstance::EventAnimationPaused()}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnimationInstance& instance = running(c.duration, c.mode, c.start);
        fired.clear();
        if (c.setup)
            c.setup(instance);
        for (float step : c.steps)
            manager().stepInstances(step);
        if (c.position >= 0)
            EXPECT_NEAR(instance.getPosition(), c.position, 1e-5f);
        else
            EXPECT_LE(instance.getPosition(), c.duration);
        EXPECT_EQ(instance.isRunning(), c.running);
        std::vector<String> looping;
        for (const String& event : fired)
            if (event != looped || c.events.size() <= 3)
                looping.push_back(event);
        if (c.position >= 0)
        {
            EXPECT_EQ(looping, c.events);
        }
        manager().destroyAnimation(instance.getDefinition());
    }
}

TEST_F(AnimationTest, InstancesRefuseBadPositionsSpeedsAndTime)
{
    AnimationInstance& instance = running(1, Animation::RM_Once);
    instance.setPosition(1);
    EXPECT_THROW(instance.setPosition(1.001f), InvalidRequestException);
    EXPECT_THROW(instance.setPosition(-0.1f), InvalidRequestException);
    try
    {
        instance.setSpeed(0);
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_EQ(e.getMessage(), "AnimationInstance::setSpeed: You can't set playback speed to zero, please use "
                                  "AnimationInstance::pause instead");
    }
    EXPECT_THROW(instance.setSpeed(-1), InvalidRequestException);
    EXPECT_EQ(instance.getSpeed(), 1.0f);
    EXPECT_THROW(instance.step(-0.1f), InvalidRequestException);
    instance.getDefinition()->setDuration(-1);
    EXPECT_THROW(instance.start(), InvalidRequestException) << "a negative duration fails every start";
}

TEST_F(AnimationTest, EventsReachTheReceiverAndTheGlobalSetAndAutoStartIsQuiet)
{
    recordInstanceEvents();
    int global = 0;
    GlobalEventSet::getSingleton().subscribeEvent("AnimationInstance/AnimationStarted",
                                                  [&global](const EventArgs&)
                                                  {
                                                      ++global;
                                                      return true;
                                                  });
    Animation* animation = manager().createAnimation("Auto");
    animation->setDuration(1);
    animation->setAutoStart(true);
    AnimationInstance* automatic = manager().instantiateAnimation(animation);
    automatic->setTargetWindow(d_window);
    EXPECT_TRUE(automatic->isRunning());
    EXPECT_TRUE(fired.empty()) << "started before the receiver was set";
    EXPECT_EQ(global, 0);
    automatic->stop();
    automatic->start();
    EXPECT_EQ(fired, (std::vector<String>{"AnimationStopped", "AnimationStarted"}));
    EXPECT_EQ(global, 1);
    fired.clear();
    AnimationInstance* silent = manager().instantiateAnimation(animation);
    silent->start();
    silent->pause();
    EXPECT_TRUE(fired.empty()) << "no receiver, no events";
}

TEST_F(AnimationTest, AutoSubscriptionsDriveInstancesFromTheirSender)
{
    Animation* animation = manager().createAnimation("Blink");
    animation->setDuration(1);
    animation->defineAutoSubscription("Shown", "Start");
    EXPECT_THROW(animation->defineAutoSubscription("Shown", "Start"), InvalidRequestException);
    animation->defineAutoSubscription("Hidden", "Stop");
    animation->defineAutoSubscription("Moved", "TogglePause");
    EXPECT_THROW(animation->undefineAutoSubscription("Sized", "Start"), InvalidRequestException);
    AnimationInstance* instance = manager().instantiateAnimation(animation);
    instance->setTargetWindow(d_window);
    target().hide();
    target().show();
    EXPECT_TRUE(instance->isRunning());
    target().setXPosition(UDim(0, 7));
    EXPECT_FALSE(instance->isRunning()) << "toggled to paused";
    target().hide();
    EXPECT_FALSE(instance->isRunning());
    instance->setEventSender(nullptr);
    target().show();
    EXPECT_FALSE(instance->isRunning()) << "no sender, no reactions";

    animation->defineAutoSubscription("Sized", "start");
    try
    {
        instance->setEventSender(d_window);
        ADD_FAILURE();
    }
    catch (const InvalidRequestException& e)
    {
        EXPECT_EQ(e.getMessage(), "Animation::autoSubscribe: Unable to auto subscribe! 'start' is not a valid action.");
    }
}

TEST_F(AnimationTest, EveryInterpolatorBlendsAbsoluteRelativeAndMultiplied)
{
    struct Case
    {
        const char* type;
        const char* a;
        const char* b;
        const char* base;
        const char* absolute;
        const char* relative;
        const char* multiplied; // a and b as plain numbers 1 and 3 at t = 0.25: factor 1.5
    };
    const Case cases[] = {
        {"String", "x", "y", "b", "x", "bx", "b"},
        {"float", "1", "3", "10", "1.5", "11.5", "15"},
        {"int", "1", "4", "10", "1", "11", "15"},
        {"uint", "1", "4", "10", "1", "11", "15"},
        {"bool", "true", "False", "False", "True", "True", "False"},
        {"Size", "w:0 h:4", "w:4 h:8", "w:1 h:1", "w:1 h:5", "w:2 h:6", "w:1.5 h:1.5"},
        {"Point", "x:0 y:4", "x:4 y:8", "x:1 y:1", "x:1 y:5", "x:2 y:6", "x:1.5 y:1.5"},
        {"Vector3", "x:0 y:0 z:4", "x:4 y:4 z:8", "x:1 y:1 z:1", "x:1 y:1 z:5", "x:2 y:2 z:6", "x:1.5 y:1.5 z:1.5"},
        {"Rect", "l:0 t:0 r:4 b:4", "l:4 t:4 r:8 b:8", "l:1 t:1 r:1 b:1", "l:1 t:1 r:5 b:5", "l:2 t:2 r:6 b:6",
         "l:1.5 t:1.5 r:1.5 b:1.5"},
        {"UDim", "{0,0}", "{0.4,8}", "{1,1}", "{0.1,2}", "{1.1,3}", "{1.5,1.5}"},
        {"UVector2", "{{0,0},{0,0}}", "{{0.4,8},{0,4}}", "{{1,1},{1,1}}", "{{0.1,2},{0,1}}", "{{1.1,3},{1,2}}",
         "{{1.5,1.5},{1.5,1.5}}"},
        {"URect", "{{0,0},{0,0},{0,0},{0,0}}", "{{0,4},{0,4},{0,4},{0,4}}", "{{0,1},{0,1},{0,1},{0,1}}",
         "{{0,1},{0,1},{0,1},{0,1}}", "{{0,2},{0,2},{0,2},{0,2}}", "{{0,1.5},{0,1.5},{0,1.5},{0,1.5}}"},
        {"UBox", "{top:{0,0},left:{0,0},bottom:{0,0},right:{0,4}}", "{top:{0,4},left:{0,4},bottom:{0,4},right:{0,8}}",
         "{top:{0,2},left:{0,2},bottom:{0,2},right:{0,2}}", "{top:{0,1},left:{0,1},bottom:{0,1},right:{0,5}}",
         "{top:{0,3},left:{0,3},bottom:{0,3},right:{0,7}}", "{top:{0,3},left:{0,3},bottom:{0,3},right:{0,3}}"},
        {"colour", "00000000", "FFFFFFFF", "FF000000", "3F3F3F3F", "FF3F3F3F", "FF000000"},
        {"ColourRect", "00000000", "FFFFFFFF", "FF000000", "tl:3F3F3F3F tr:3F3F3F3F bl:3F3F3F3F br:3F3F3F3F",
         "tl:FF3F3F3F tr:FF3F3F3F bl:FF3F3F3F br:FF3F3F3F", "tl:FF000000 tr:FF000000 bl:FF000000 br:FF000000"},
    };
    EXPECT_EQ(sizeof(cases) / sizeof(cases[0]), 15u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        Interpolator* interpolator = manager().getInterpolator(c.type);
        EXPECT_EQ(interpolator->getType(), c.type);
        EXPECT_EQ(interpolator->interpolateAbsolute(c.a, c.b, 0.25f), c.absolute);
        EXPECT_EQ(interpolator->interpolateRelative(c.base, c.a, c.b, 0.25f), c.relative);
        EXPECT_EQ(interpolator->interpolateRelativeMultiply(c.base, "1", "3", 0.25f), c.multiplied);
    }
    EXPECT_EQ(manager().getInterpolator("int")->interpolateRelativeMultiply("2147483647", "1", "3", 0.5f), "2147483647")
        << "kept in range";
    EXPECT_EQ(manager().getInterpolator("uint")->interpolateRelativeMultiply("5", "-1", "-1", 0.5f), "0");
}

TEST_F(AnimationTest, TheManagerKeepsInterpolatorsDefinitionsAndInstances)
{
    try
    {
        manager().getInterpolator("Colour");
        ADD_FAILURE();
    }
    catch (const UnknownObjectException& e)
    {
        EXPECT_EQ(e.getMessage(), "AnimationManager::getInterpolator: Interpolator of given type not found.");
    }
    FloatInterpolator replacement;
    EXPECT_THROW(manager().addInterpolator(&replacement), AlreadyExistsException);
    Interpolator* basic = manager().getInterpolator("float");
    manager().removeInterpolator(basic);
    EXPECT_THROW(manager().removeInterpolator(basic), UnknownObjectException);
    manager().addInterpolator(&replacement);
    EXPECT_EQ(manager().createAnimation()->createAffector("Alpha", "float")->getInterpolator(), &replacement);
    manager().removeInterpolator(&replacement);
    manager().addInterpolator(basic);

    Animation* first = manager().createAnimation();
    Animation* second = manager().createAnimation();
    const std::string a = first->getName().toUtf8(), b = second->getName().toUtf8();
    EXPECT_EQ(a.rfind("__ceanim_uid_", 0), 0u);
    EXPECT_EQ(std::stoul(b.substr(13)), std::stoul(a.substr(13)) + 1);
    EXPECT_THROW(manager().createAnimation(first->getName()), UnknownObjectException);
    EXPECT_THROW(manager().getAnimation("Nothing"), UnknownObjectException);
    EXPECT_THROW(manager().getAnimationAtIdx(manager().getNumAnimations()), InvalidRequestException);

    AnimationInstance* one = manager().instantiateAnimation(first);
    manager().instantiateAnimation(first);
    manager().instantiateAnimation(second);
    EXPECT_EQ(manager().getNumAnimationInstances(), 3u);
    manager().destroyAnimationInstance(one);
    EXPECT_THROW(manager().destroyAnimationInstance(one), InvalidRequestException);
    manager().destroyAnimation(first);
    EXPECT_EQ(manager().getNumAnimationInstances(), 1u);
    EXPECT_THROW(manager().loadAnimationsFromXML(""), InvalidRequestException);
}

TEST_F(AnimationTest, InstancesDestroyedWhileSteppingGoOnceTheStepIsOver)
{
    AnimationInstance& victim = running(10, Animation::RM_Loop);
    AnimationInstance& killer = running(10, Animation::RM_Loop);
    AnimationInstance* doomed = &victim;
    killer.getDefinition()->createAffector("Text", "String")->createKeyFrame(0, "x");
    target().subscribeEvent(Window::EventTextChanged(),
                            [this, &doomed](const EventArgs&)
                            {
                                if (doomed)
                                {
                                    manager().destroyAnimationInstance(std::exchange(doomed, nullptr));
                                    EXPECT_EQ(manager().getNumAnimationInstances(), 1u);
                                }
                                return true;
                            });
    manager().stepInstances(0.5f);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(manager().getNumAnimationInstances(), 1u);
    EXPECT_EQ(manager().getAnimationInstanceAtIdx(0), &killer);

    // A window destroyed mid-run takes its instances with it.
    WindowManager::getSingleton().destroyWindow(d_window);
    EXPECT_EQ(manager().getNumAnimationInstances(), 0u);
    system().injectTimePulse(0.5f);
}

TEST_F(AnimationTest, AnimationFilesDefineAnimationsWithTheirWords)
{
    d_folder.write("fade.anims",
                   "<Animations>\n"
                   " <AnimationDefinition name=\"Fade\" duration=\"2\" replayMode=\"bounce\" autoStart=\"true\">\n"
                   "  <Affector property=\"Alpha\" interpolator=\"float\" applicationMethod=\"relative multiply\">\n"
                   "   <KeyFrame position=\"0\" value=\"1\" progression=\"discrete\" />\n"
                   "   <KeyFrame position=\"2\" value=\"0\" progression=\"quadratic accelerating\" />\n"
                   "  </Affector>\n"
                   "  <Subscription event=\"Shown\" action=\"Start\" />\n"
                   "  <Bogus />\n"
                   " </AnimationDefinition>\n"
                   " <AnimationDefinition name=\"Odd\" replayMode=\"sometimes\">\n"
                   "  <Affector property=\"Text\" interpolator=\"String\" applicationMethod=\"sideways\">\n"
                   "   <KeyFrame position=\"0.5\" progression=\"wobbly\"><Extra /><More /></KeyFrame>\n"
                   "  </Affector>\n"
                   " </AnimationDefinition>\n"
                   " <Affector />\n"
                   "</Animations>\n");
    manager().loadAnimationsFromXML("fade.anims");
    Animation* fade = manager().getAnimation("Fade");
    EXPECT_EQ(fade->getDuration(), 2.0f);
    EXPECT_EQ(fade->getReplayMode(), Animation::RM_Bounce);
    EXPECT_TRUE(fade->getAutoStart());
    Affector* alpha = fade->getAffectorAtIdx(0);
    EXPECT_EQ(alpha->getApplicationMethod(), Affector::AM_RelativeMultiply);
    EXPECT_EQ(alpha->getKeyFrameAtIdx(0)->getProgression(), KeyFrame::P_Discrete);
    EXPECT_EQ(alpha->getKeyFrameAtIdx(1)->getProgression(), KeyFrame::P_QuadraticAccelerating);
    EXPECT_EQ(log().count("WARNING: progression type specified for first keyframe in animation will be ignored."), 2u);
    Animation* odd = manager().getAnimation("Odd");
    EXPECT_EQ(odd->getReplayMode(), Animation::RM_Loop);
    EXPECT_EQ(odd->getDuration(), 0.0f);
    EXPECT_EQ(odd->getAffectorAtIdx(0)->getApplicationMethod(), Affector::AM_Absolute);
    EXPECT_EQ(odd->getAffectorAtIdx(0)->getKeyFrameAtIdx(0)->getProgression(), KeyFrame::P_Linear);
    for (const char* line :
         {"Animation file: unknown replayMode 'sometimes', using the default.",
          "Animation file: unknown applicationMethod 'sideways', using the default.",
          "Animation file: unknown progression 'wobbly', using the default.",
          "AnimationDefinitionHandler::elementStart: <Bogus> is invalid at this location.",
          "AnimationKeyFrameHandler::elementStart: <Extra> is invalid at this location.",
          "AnimationAffectorHandler::elementStart: <More> is invalid at this location.",
          "Animation_xmlHandler::elementStart: <Affector> is invalid at this location.",
          "Defining animation named: Fade  Duration: 2  Replay mode: bounce  Auto start: true",
          "\t\tAdding KeyFrame at position: 0  Value: 1  Progression: discrete", "===== End Animations parsing ====="})
        EXPECT_TRUE(log().contains(line)) << line;

    // Inside a look the animation's name is the look's, "/" and its own.
    d_folder.write("animated.looknfeel", "<Weave><WidgetLook name=\"Spin\"><AnimationDefinition name=\"Turn\" "
                                         "duration=\"1\"><Affector property=\"ZRotation\" interpolator=\"float\">"
                                         "<KeyFrame position=\"0\" value=\"0\" /></Affector></AnimationDefinition>"
                                         "<AnimationDefinition name=\"Turn\" /></WidgetLook></Weave>");
    EXPECT_THROW(WidgetLookManager::getSingleton().parseLookNFeelSpecification("animated.looknfeel"),
                 UnknownObjectException)
        << "a second definition of one name";
    EXPECT_EQ(manager().getAnimation("Spin/Turn")->getNumAffectors(), 1u);
}
