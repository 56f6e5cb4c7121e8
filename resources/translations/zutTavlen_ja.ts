<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="1001">
        <source>You can show at most two columns in each box. Remove one before you add another.</source>
        <translation>各ボックスに表示できる列は 2 つまでです。別の列を追加する前に、1 つ削除してください。</translation>
    </message>
    <message id="1002">
        <source>Please enter the path of an existing data file, or click Browse to pick one.</source>
        <translation>既存のデータ ファイルのパスを入力するか、[参照] をクリックして選んでください。</translation>
    </message>
    <message id="1003">
        <source>The new data file was saved as</source>
        <translation>新しいデータ ファイルを保存しました:</translation>
    </message>
    <message id="1004">
        <source>but it could not be opened for editing with</source>
        <translation>ただし、次のプログラムで編集用に開けませんでした:</translation>
    </message>
    <message id="1005">
        <source>Please enter the name and folder of the new text file.</source>
        <translation>新しいテキスト ファイルの名前とフォルダーを入力してください。</translation>
    </message>
    <message id="1008">
        <source>The whole chart is drawn on one page, scaled to fit the drawing.</source>
        <translation>組織図全体を、図面に合わせて縮小し 1 ページに描きます。</translation>
    </message>
    <message id="1009">
        <source>The wizard creates a new Excel workbook with the right columns and opens it, so that you can type in your staff.</source>
        <translation>正しい列を持つ新しい Excel ブックを作成して開きます。そこに社員を入力してください。</translation>
    </message>
    <message id="1011">
        <source>The chart is drawn at full size on one page, however large it grows.</source>
        <translation>ページ サイズに関係なく、組織図を実物大で 1 ページに描きます。</translation>
    </message>
    <message id="1012">
        <source>The wizard reads your staff from an existing text file or Excel workbook.</source>
        <translation>既存のテキスト ファイルまたは Excel ブックから社員を読み込みます。</translation>
    </message>
    <message id="1013">
        <source>A new page starts after every few levels; the manager at the bottom of a page heads the next one.</source>
        <translation>数階層ごとに新しいページを始めます。ページの最下段の管理者は、次のページの先頭にも描かれます。</translation>
    </message>
    <message id="1014">
        <source>No data source: the wizard draws a small sample chart that you can change afterwards.</source>
        <translation>データ ソースなし: 後から変更できる小さなサンプル組織図を描きます。</translation>
    </message>
    <message id="1015">
        <source>Only the top few levels of the organisation are drawn.</source>
        <translation>組織の上位の数階層だけを描きます。</translation>
    </message>
    <message id="1017">
        <source>The wizard creates a new text file with the right header line and opens it, so that you can type in your staff.</source>
        <translation>正しい見出し行を持つ新しいテキスト ファイルを作成して開きます。そこに社員を入力してください。</translation>
    </message>
    <message id="1019">
        <source>Name</source>
        <translation>氏名</translation>
    </message>
    <message id="1020">
        <source>Title</source>
        <translation>役職</translation>
    </message>
    <message id="1021">
        <source>Org Chart</source>
        <translation>組織図</translation>
    </message>
    <message id="1022">
        <source>Page</source>
        <translation>ページ</translation>
    </message>
    <message id="1023">
        <source>Org Chart Wizard...</source>
        <translation>組織図ウィザード...</translation>
    </message>
    <message id="1024">
        <source>Tavlen Org Chart Wizard</source>
        <translation>Tavlen 組織図ウィザード</translation>
    </message>
    <message id="1025">
        <source>Open Data File</source>
        <translation>データ ファイルを開く</translation>
    </message>
    <message id="1026">
        <source>Data files (*.csv *.txt *.xls *.xlsx);;Text files (*.csv *.txt);;Excel workbooks (*.xls *.xlsx);;All files (*)</source>
        <translation>データ ファイル (*.csv *.txt *.xls *.xlsx);;テキスト ファイル (*.csv *.txt);;Excel ブック (*.xls *.xlsx);;すべてのファイル (*)</translation>
    </message>
    <message id="1027">
        <source>Manager</source>
        <translation>管理者</translation>
    </message>
    <message id="1028">
        <source>Department</source>
        <translation>部署</translation>
    </message>
    <message id="1029">
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message id="1030">
        <source>The data file cannot be found. Please check the path and try again.</source>
        <translation>データ ファイルが見つかりません。パスを確認して、もう一度やり直してください。</translation>
    </message>
    <message id="1031">
        <source>The data file holds no staff table. An Excel workbook needs a sheet or range named "Employee Database".</source>
        <translation>データ ファイルに社員の表がありません。Excel ブックには「Employee Database」という名前のシートまたは範囲が必要です。</translation>
    </message>
    <message id="1032">
        <source>This symbol could not be placed</source>
        <translation>このシンボルを配置できませんでした</translation>
    </message>
    <message id="1033">
        <source>Welcome to the Org Chart Wizard</source>
        <translation>組織図ウィザードへようこそ</translation>
    </message>
    <message id="1034">
        <source>This wizard draws an organisation chart from a list of your staff. Every person gets a box, and every manager is joined to the people who report to them.</source>
        <translation>このウィザードは、社員の一覧から組織図を描きます。1 人に 1 つのボックスを描き、各管理者とその部下を線で結びます。</translation>
    </message>
    <message id="1035">
        <source>Click Next to choose where your staff list comes from.</source>
        <translation>[次へ] をクリックして、社員の一覧をどこから読むかを選んでください。</translation>
    </message>
    <message id="1036">
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message id="1037">
        <source>&lt; Back</source>
        <translation>&lt; 戻る</translation>
    </message>
    <message id="1038">
        <source>Next &gt;</source>
        <translation>次へ &gt;</translation>
    </message>
    <message id="1039">
        <source>Finish</source>
        <translation>完了</translation>
    </message>
    <message id="1040">
        <source>Choose a Data Source</source>
        <translation>データ ソースの選択</translation>
    </message>
    <message id="1041">
        <source>No data source (draw a sample chart)</source>
        <translation>データ ソースなし (サンプルを描く)</translation>
    </message>
    <message id="1042">
        <source>Create a new text data file</source>
        <translation>新しいテキスト データ ファイルを作成する</translation>
    </message>
    <message id="1043">
        <source>Create a new Excel data file</source>
        <translation>新しい Excel データ ファイルを作成する</translation>
    </message>
    <message id="1044">
        <source>Use an existing data file</source>
        <translation>既存のデータ ファイルを使う</translation>
    </message>
    <message id="1045">
        <source>Data file:</source>
        <translation>データ ファイル:</translation>
    </message>
    <message id="1046">
        <source>Example: ~/Documents/staff.csv</source>
        <translation>例: ~/ドキュメント/staff.csv</translation>
    </message>
    <message id="1047">
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message id="1048">
        <source>Example: ~/Documents/new-staff.csv</source>
        <translation>例: ~/ドキュメント/new-staff.csv</translation>
    </message>
    <message id="1049">
        <source>New text file:</source>
        <translation>新しいテキスト ファイル:</translation>
    </message>
    <message id="1051">
        <source>The wizard creates a text file that holds one header line:</source>
        <translation>次の見出し行を 1 行だけ持つテキスト ファイルを作成します:</translation>
    </message>
    <message id="1052">
        <source>Name, Reports To, Position, Department, Telephone, Symbol</source>
        <translation>Name, Reports To, Position, Department, Telephone, Symbol</translation>
    </message>
    <message id="1053">
        <source>Below it, write one line per person. Under "Reports To" put the name of their manager; leave it empty for the person at the top.</source>
        <translation>見出し行の下に 1 人 1 行で入力します。「Reports To」には上司の名前を書きます。最上位の人は空欄にします。</translation>
    </message>
    <message id="1054">
        <source>Click Finish to create the file and open it in your text editor. Run the wizard again once your list is ready.</source>
        <translation>[完了] をクリックするとファイルを作成し、テキスト エディターで開きます。一覧ができたら、もう一度ウィザードを実行してください。</translation>
    </message>
    <message id="1056">
        <source>The wizard opens a new Excel workbook made from the Tavlen data source template.</source>
        <translation>Tavlen データ ソース テンプレートから新しい Excel ブックを開きます。</translation>
    </message>
    <message id="1057">
        <source>Type one row per person. Under "Reports To" put the name of their manager; leave it empty for the person at the top.</source>
        <translation>1 人 1 行で入力します。「Reports To」には上司の名前を書きます。最上位の人は空欄にします。</translation>
    </message>
    <message id="1058">
        <source>Click Finish to open the workbook. Save it, then run the wizard again to draw your chart.</source>
        <translation>[完了] をクリックするとブックが開きます。保存してから、もう一度ウィザードを実行して組織図を描いてください。</translation>
    </message>
    <message id="1059">
        <source>Choose the Top of the Chart</source>
        <translation>組織図の最上位の選択</translation>
    </message>
    <message id="1060">
        <source>Draw the whole organisation</source>
        <translation>組織全体を描く</translation>
    </message>
    <message id="1061">
        <source>Choose What Each Box Shows</source>
        <translation>ボックスに表示する内容の選択</translation>
    </message>
    <message id="1062">
        <source>Pick up to two columns of your data. Their values become the two lines of text in every box.</source>
        <translation>データの列を 2 つまで選んでください。その値が各ボックスの 2 行の文字になります。</translation>
    </message>
    <message id="1063">
        <source>Available columns:</source>
        <translation>使用できる列:</translation>
    </message>
    <message id="1064">
        <source>Shown in each box:</source>
        <translation>各ボックスに表示:</translation>
    </message>
    <message id="1065">
        <source>Add &gt;</source>
        <translation>追加 &gt;</translation>
    </message>
    <message id="1066">
        <source>&lt; Remove</source>
        <translation>&lt; 削除</translation>
    </message>
    <message id="1067">
        <source>Move Up</source>
        <translation>上へ</translation>
    </message>
    <message id="1068">
        <source>Move Down</source>
        <translation>下へ</translation>
    </message>
    <message id="1069">
        <source>Use Defaults</source>
        <translation>既定に戻す</translation>
    </message>
    <message id="1070">
        <source>Choose How to Split the Chart into Pages</source>
        <translation>ページの分け方の選択</translation>
    </message>
    <message id="1071">
        <source>Large organisations seldom fit on one page. Choose how the wizard spreads the chart over pages.</source>
        <translation>大きな組織は 1 ページに収まりません。組織図をページに分ける方法を選んでください。</translation>
    </message>
    <message id="1072">
        <source>Fit the chart on one page</source>
        <translation>組織図を 1 ページに収める</translation>
    </message>
    <message id="1073">
        <source>Start a new page after</source>
        <translation>改ページする階層の間隔:</translation>
    </message>
    <message id="1074">
        <source>Draw only the top</source>
        <translation>上位から描く階層の数:</translation>
    </message>
    <message id="1075">
        <source>Ignore the page size</source>
        <translation>ページ サイズを無視する</translation>
    </message>
    <message id="1076">
        <source>levels</source>
        <translation>階層</translation>
    </message>
    <message id="1081">
        <source>Finished!</source>
        <translation>完了!</translation>
    </message>
    <message id="1082">
        <source>The wizard has everything it needs. Click Finish to draw your organisation chart.</source>
        <translation>必要な情報がそろいました。[完了] をクリックすると組織図を描きます。</translation>
    </message>
    <message id="1083">
        <source>Your organisation:</source>
        <translation>組織:</translation>
    </message>
    <message id="1084">
        <source>Draws an organisation chart from a staff list, step by step.</source>
        <translation>社員の一覧から、手順に沿って組織図を描きます。</translation>
    </message>
    <message id="1085">
        <source>Left out or worth a look:</source>
        <translation>除外された項目・確認事項:</translation>
    </message>
    <message id="1086">
        <source>This file already holds data:</source>
        <translation>このファイルには既にデータがあります:</translation>
    </message>
    <message id="1087">
        <source>Replace it with a new, empty staff list?</source>
        <translation>新しい空の社員リストで置き換えますか?</translation>
    </message>
    <message id="1088">
        <source>The workbook template cannot be found:</source>
        <translation>ブックのテンプレートが見つかりません:</translation>
    </message>
    <message id="1089">
        <source>No spreadsheet program on this computer opens Excel workbooks (.xls). Install one, or choose a new text data file instead.</source>
        <translation>このコンピューターには Excel ブック (.xls) を開ける表計算プログラムがありません。インストールするか、代わりに新しいテキスト データ ファイルを選んでください。</translation>
    </message>
    <message id="1090">
        <source>The spreadsheet program could not be started:</source>
        <translation>表計算プログラムを起動できませんでした:</translation>
    </message>
    <message id="1091">
        <source>Drawing the organisation chart...</source>
        <translation>組織図を描画しています...</translation>
    </message>
    <message id="1092">
        <source>The data file has no column named</source>
        <translation>データ ファイルに次の名前の列がありません:</translation>
    </message>
    <message id="1101">
        <source>continued on page %1</source>
        <translation>%1 ページに続く</translation>
    </message>
    <message id="1102">
        <source>from page %1: %2</source>
        <translation>%1 ページから: %2</translation>
    </message>
    <message id="1103">
        <source>Page %1 of %2</source>
        <translation>%1 / %2 ページ</translation>
    </message>
    <message id="1120">
        <source>Cut by team onto pages of</source>
        <translation>チームごとに分けて描く用紙:</translation>
    </message>
    <message id="1121">
        <source>Compact teams: people without reports in columns</source>
        <translation>チームをまとめる (部下のいない人を列に並べる)</translation>
    </message>
    <message id="1122">
        <source>The chart is cut by team onto pages of the chosen paper, every box at its own size. A team that does not fit goes on a page of its own, and the pages say where each team continues.</source>
        <translation>組織図をチームごとに、選んだ用紙のページに分けて描きます。ボックスは元の大きさのままです。収まらないチームは別のページに描き、どのページに続くかを示します。</translation>
    </message>
    <message id="1123">
        <source>%1 landscape</source>
        <translation>%1 横</translation>
    </message>
    <message id="1124">
        <source>%1 portrait</source>
        <translation>%1 縦</translation>
    </message>
</context>
</TS>
