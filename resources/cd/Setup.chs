[FormMain]
LabInst=安装 Lindral
LabUninst=卸载 Lindral
LabWizard=运行 Wavelorn
LabRead=查看 ZW517 用户指南
LabExp=浏览光盘
LabHint1_1=单击运行安装程序
LabHint1_2=单击从系统中卸载实用程序
LabHint1_7=单击使用 Wavelorn 配置适配器
LabHint1_4=单击显示无线以太网适配器用户指南
LabHint1_5=单击使用 Windows 资源管理器浏览光盘
LabHint1_1_1=将 Zentrova 设备插入电脑之前，请先安装此软件。
LabHint1_2_1=运行卸载程序之前，请从电脑上拔下 Zentrova 设备。
Label1=安装语言(&L)：
[Messages]
Mesg1=该文档为 PDF 格式。您需要 Adobe Acrobat Reader 才能查看。"#13#10"现在安装 Acrobat Reader 吗？
Mesg2=您尚未安装 Lindral。
