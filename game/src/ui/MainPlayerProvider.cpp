#include "game/ui/MainPlayerProvider.h"

#include "game/core/ClientLog.h"
#include "game/core/GlobalProvider.h"
#include "game/page/ActorPage.h"
#include "game/ui/ClientGui.h"

namespace
{
// A layout's root window carries the layout's name without its extension.
std::string layoutRoot(const std::string& file)
{
    return file.substr(0, file.rfind('.'));
}
} // namespace

MainPlayerProvider::MainPlayerProvider()
{
    keepVisible_ = {"CreateActor", "TmpSelectLine", "TmpSelectActor", "Loading"};
}

const std::vector<const char*>& MainPlayerProvider::inGameLayouts()
{
    static const std::vector<const char*> layouts = {"LifeSkillOperation.layout",
                                                     "TmpTargetEntity.layout",
                                                     "EntityBattlePropertyTip.layout",
                                                     "BattlePropertyPianXiangTip.layout",
                                                     "AutoRecoverSetBtn.layout",
                                                     "MainPortraitWnd.layout",
                                                     "PropertyMain.layout",
                                                     "Bag.layout",
                                                     "TempBag.layout",
                                                     "CopyEpigraph.layout",
                                                     "ItemDealNum.layout",
                                                     "PetStorage.layout",
                                                     "ItemSplitDiag.layout",
                                                     "Storage.layout",
                                                     "ItemUseEntitySelect.layout",
                                                     "EquipCombin.layout",
                                                     "PetTuJianView.layout",
                                                     "PetPingLun.layout",
                                                     "MissionAccSubmit.layout",
                                                     "MissionAccSubDialogue.layout",
                                                     "MissionDetail.layout",
                                                     "MiddionSure.layout",
                                                     "UnionList.layout",
                                                     "UnionMainUI.layout",
                                                     "MissionGuild.layout",
                                                     "HrefMissionItemLink.layout",
                                                     "FriendMngUI.layout",
                                                     "NewMsgView.layout",
                                                     "FriendManager.layout",
                                                     "FriendFrame.layout",
                                                     "FriendInfo.layout",
                                                     "FriendInfo0.layout",
                                                     "BlackInfo.layout",
                                                     "TempFriendInfo.layout",
                                                     "StudentInfo.layout",
                                                     "DeclarationDialog.layout",
                                                     "MailFrame.layout",
                                                     "NewReadMail.layout",
                                                     "NewWriteMail.layout",
                                                     "RequestTradeConfig.layout",
                                                     "ActorTrade.layout",
                                                     "MMap.layout",
                                                     "LandLeaveTip.layout",
                                                     "QuickPanel.layout",
                                                     "MinMapPanel.layout",
                                                     "MainPanel.layout",
                                                     "ActorBattlePanel.layout",
                                                     "ActorBattleBottomPanel.layout",
                                                     "BattleAutoAttackNotify.layout",
                                                     "AutoWalkBattleNotify.layout",
                                                     "AnLeiYuDiSetting.layout",
                                                     "AnLeiZiDongYuDi.layout",
                                                     "myZone.layout",
                                                     "giveGift.layout",
                                                     "newGiveGift.layout",
                                                     "qqzoneGift.layout",
                                                     "personNote.layout",
                                                     "otherZone.layout",
                                                     "qqChat.layout",
                                                     "ChatFrame.layout",
                                                     "InputDialog.layout",
                                                     "ChatViewRecord.layout",
                                                     "HornDialog.layout",
                                                     "PopScreenedDialog.layout",
                                                     "HrefSignal.layout",
                                                     "TipmsgDialog.layout",
                                                     "PrivateList.layout",
                                                     "HrefDialog.layout",
                                                     "TeamManager.layout",
                                                     "TeamHeadIcons.layout",
                                                     "TeamQuery.layout",
                                                     "TeamZhenFa.layout",
                                                     "PropertyMainView.layout",
                                                     "PetView.layout",
                                                     "PetPropertyView.layout",
                                                     "PetHeadIcon.layout",
                                                     "PetTianFuChange.layout",
                                                     "PetCallUp.layout",
                                                     "PetCombineSelection.layout",
                                                     "TradePetEntitySelect.layout",
                                                     "PetRefresh.layout",
                                                     "TradePetForBuyPKYinDe.layout",
                                                     "HrefLink.layout",
                                                     "EquipCompare.layout",
                                                     "ShowTmpRelive.layout",
                                                     "NPCDialogue.layout",
                                                     "NewBirdMailEffect.layout",
                                                     "DummyQQMin.layout",
                                                     "DummyQQMinButton.layout",
                                                     "DummyQQAttachment.layout",
                                                     "DummyQQAddAttachment.layout",
                                                     "UnionBaoMingQueDing.layout",
                                                     "UnionBattleBaoMing.layout",
                                                     "UnionBattleBaoMingRuWei.layout",
                                                     "BattleBag.layout",
                                                     "PrizeMainUI.layout",
                                                     "FBLeaderWait.layout",
                                                     "FBMemberWait.layout",
                                                     "MovingEffect.layout",
                                                     "NewTmpSelectLine.layout",
                                                     "Action.layout",
                                                     "FuMoTa.layout",
                                                     "ZhenFa1UI.layout",
                                                     "ZhenFa2UI.layout",
                                                     "ComradeUI.layout",
                                                     "NewGuild1.layout",
                                                     "NewGuild2.layout",
                                                     "NewGuild3.layout",
                                                     "NewGuildItemUse.layout",
                                                     "XSkillUI.layout",
                                                     "SaleCenterMain.layout",
                                                     "ResetPointSelect.layout",
                                                     "UnionBattleJiFenRank.layout"};
    return layouts;
}

const std::vector<const char*>& MainPlayerProvider::initOrder()
{
    static const std::vector<const char*> order = {"MessageBoxMgr",
                                                   "MainPlayerControl",
                                                   "MainPlayerPortrait",
                                                   "MainPlayerProperty",
                                                   "MainPlayerItemRelatedUI",
                                                   "MissionAccSubDialogueUI",
                                                   "MissionDetailUI",
                                                   "MissionSureUI",
                                                   "UnionList",
                                                   "UnionMainUI",
                                                   "UnionCangKuUI",
                                                   "MissionGuildUI",
                                                   "MissionEffectUI",
                                                   "UIinterface",
                                                   "CFriendUIHelp",
                                                   "MailUIPage",
                                                   "TradeUI",
                                                   "ShopSystemUI",
                                                   "MainPlayerWorldMap",
                                                   "LandLeaveTipUI",
                                                   "CQuickPanel",
                                                   "CMinMapPanel",
                                                   "CMainPanel",
                                                   "CActorBattlePanel",
                                                   "CBattleTitelTextPanel",
                                                   "CBattleTitelCountDownPanel",
                                                   "CBattleTitelRoundNumPanel",
                                                   "SkillHeadName",
                                                   "BattleAutoAttackUI",
                                                   "CMousePickUpPanel",
                                                   "MainPlayerSkillBoard_New",
                                                   "ChatUI",
                                                   "MainPlayerTeamUI",
                                                   "GMToolSystemUI",
                                                   "ImeCandidateWnd",
                                                   "ImeCompositionWnd",
                                                   "ViewPlayerPetUI",
                                                   "MainPlayerPetUI",
                                                   "MainPlayerBuffUI",
                                                   "chatToolTipMgr",
                                                   "NpcDlg",
                                                   "DummyQQUIMgr",
                                                   "BattleHelpUI",
                                                   "MainPlayerMount",
                                                   "TradeCenterUI",
                                                   "CommonSkillLearnUI",
                                                   "UnionXiuLianLearn",
                                                   "GuardTip",
                                                   "BanPaiZhanUI",
                                                   "BattleBagUI",
                                                   "PrizeMainUI",
                                                   "UnionSetOutItemUI",
                                                   "ChangeShapeUI",
                                                   "CFBControlUI",
                                                   "NewTmpSelectLineUI",
                                                   "ActionUI",
                                                   "NpcDialogueRecordParser",
                                                   "BattleOperatePanel",
                                                   "SendHongBaoUI",
                                                   "ZhenFaUI",
                                                   "CBagCommonUI",
                                                   "NewGuildSystem",
                                                   "EquipBackUI",
                                                   "CommonShopUIMgr"};
    return order;
}

const std::vector<const char*>& MainPlayerProvider::releaseOrder()
{
    static const std::vector<const char*> order = {"MessageBoxMgr",
                                                   "CEditBoxMgr",
                                                   "MainPlayerControl",
                                                   "MainPlayerBuffUI",
                                                   "MainPlayerPortrait",
                                                   "MainPlayerProperty",
                                                   "MainPlayerItemRelatedUI",
                                                   "CComradeUI",
                                                   "MissioninteractiveUI",
                                                   "MissionAccSubDialogueUI",
                                                   "MissionDetailUI",
                                                   "MissionSureUI",
                                                   "UnionCreateUI",
                                                   "UnionChangeNameUI",
                                                   "UnionChgBroadcastUI",
                                                   "UnionAuthrityUI",
                                                   "UnionBuyItemNumUI",
                                                   "UnionList",
                                                   "UnionMainUI",
                                                   "UnionCangKuUI",
                                                   "UnionAssignPostUI",
                                                   "UnionApplyerListUI",
                                                   "MissionDialogueUI",
                                                   "MissionGuildUI",
                                                   "MissionEffectUI",
                                                   "MissionPetEntitySelectUI",
                                                   "UIinterface",
                                                   "CFriendUIHelp",
                                                   "MailUIPage",
                                                   "TradeUI",
                                                   "ShopSystemUI",
                                                   "MainPlayerWorldMap",
                                                   "ExpWndBagUI",
                                                   "DuelUI",
                                                   "LandLeaveTipUI",
                                                   "AchievementUI",
                                                   "CSysOperationPanel",
                                                   "CQuickPanel",
                                                   "CMinMapPanel",
                                                   "CMainPanel",
                                                   "CActorBattlePanel",
                                                   "CPetBattlePanel",
                                                   "CBattleTitelTextPanel",
                                                   "CBattleTitelCountDownPanel",
                                                   "CBattleTitelRoundNumPanel",
                                                   "SkillHeadName",
                                                   "CSysOpPanel",
                                                   "CMapTitelPanel",
                                                   "MainPlayerBattleSkillUI_New",
                                                   "MainPlayerBattleSkillPetUI_New",
                                                   "BattleAutoAttackUI",
                                                   "CMousePickUpPanel",
                                                   "MainPlayerTeamUI",
                                                   "GMToolSystemUI",
                                                   "ViewPlayerPetUI",
                                                   "ImeCandidateWnd",
                                                   "ImeCompositionWnd",
                                                   "BattleQTEUI",
                                                   "RightMenuUI",
                                                   "MainPlayerPetUI",
                                                   "SystemNoticePanel",
                                                   "LoadingUI",
                                                   "BattleHelpUI",
                                                   "CLifeSkillPanel",
                                                   "CommonSkillLearnUI",
                                                   "SystemZheDiNoticePanel",
                                                   "GuardTip",
                                                   "BattleCommandEidtUI",
                                                   "FriendChatRecordUI",
                                                   "MountViewUI",
                                                   "UnionNewBulidUI",
                                                   "MarriageUIWindow",
                                                   "MountControlUI",
                                                   "MountShoutUI",
                                                   "PrizeMainUI",
                                                   "UnionXiuLianLearn",
                                                   "ZhenFaUI",
                                                   "CBagCommonUI",
                                                   "NewGuildSystem",
                                                   "CommonShopUIMgr"};
    return order;
}

bool MainPlayerProvider::initMember(const std::string& name)
{
    if (name == "MessageBoxMgr")
        messageBoxMgr_.init();
    else if (name == "CMousePickUpPanel")
        mousePickUpPanel_.init();
    else
        return false;
    return true;
}

bool MainPlayerProvider::releaseMember(const std::string& name)
{
    if (name == "MessageBoxMgr")
        messageBoxMgr_.release();
    else if (name == "CEditBoxMgr")
        editBoxMgr_.release();
    else if (name == "CMousePickUpPanel")
        mousePickUpPanel_.release();
    else if (name == "LoadingUI")
        loadingUI_.release();
    else
        return false;
    return true;
}

void MainPlayerProvider::init()
{
    loadingUI_.setUp();
    editBoxMgr_.init();
    messageBoxMgr_.init();
    uiSound_.init();
}

std::string MainPlayerProvider::loadLayout(const std::string& file, bool loadIfMissing)
{
    auto it = layoutCache_.find(file);
    if (it != layoutCache_.end())
        return it->second;
    if (!loadIfMissing)
        return std::string();
    if (!ClientGui::loadLayout(file))
    {
        CLIENT_LOG(5, "MainPlayerProvider::loadLayout [%s] 加载失败", file.c_str());
        return std::string();
    }
    const std::string root = layoutRoot(file);
    layoutCache_.emplace(file, root);
    return root;
}

std::string MainPlayerProvider::getLayoutName(const std::string& rootWindow) const
{
    for (const auto& [file, root] : layoutCache_)
        if (root == rootWindow)
            return file;
    return std::string();
}

bool MainPlayerProvider::createAllUI()
{
    if (ClientGui::createWindow("ZeruRuzi/StaticImage", "OpenShopFrontIndexPanel"))
    {
        ClientGui::setProperty("OpenShopFrontIndexPanel", "FrameEnabled", "False");
        ClientGui::setVisible("OpenShopFrontIndexPanel", true);
        ClientGui::setProperty("OpenShopFrontIndexPanel", "MousePassThroughEnabled", "True");
        ClientGui::moveToBack("OpenShopFrontIndexPanel");
    }
    const std::vector<const char*>& layouts = inGameLayouts();
    loadingUI_.setStepCount(static_cast<int>(layouts.size()) + 80);
    int failed = 0;
    for (const char* file : layouts)
    {
        if (ClientGui::loadLayout(file))
        {
            layoutCache_.emplace(file, layoutRoot(file));
            loadingUI_.UpDate(1.0);
        }
        else
        {
            ++failed;
        }
    }
    if (failed > 0)
        CLIENT_LOG(5, "MainPlayerProvider::createAllUI %d个界面文件加载失败", failed);
    if (ActorPage* page = global()->getPageManager()->getActorPage())
        page->setInGameLayoutsLoaded(true);
    return true;
}

bool MainPlayerProvider::initAllUI()
{
    if (ClientGui::exists("OpenShopFrontIndexPanel"))
    {
        ClientGui::setParent("OpenShopFrontIndexPanel", "Root");
        ClientGui::setVisible("OpenShopFrontIndexPanel", true);
    }
    const std::string tip = loadLayout("XuanLuTip.layout", true);
    if (!tip.empty())
        ClientGui::setParent(tip, "Root");
    for (const char* name : initOrder())
        initMember(name);
    return true;
}

void MainPlayerProvider::release()
{
    for (const char* name : releaseOrder())
        releaseMember(name);
}
